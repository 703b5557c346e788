#pragma once

#include "setup/setupdocument.h"
#include "setup/setupreading.h"
#include "setup/setuptextreader.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace setup {

// A setup file as other tools read it: where it lies, and what its boxes show.
struct ShownSetup
{
    const SetupDocument* panel;
    QString file;
    QString track; // empty when the file lies in no track's folder
};

// {"game", "file", "track", "settings": [{"code", "label", "value", "raw", "onList"}]}: the label
// as printed without its colon, the value as its box shows it, trimmed, and the stored number.
[[nodiscard]] QJsonObject setupJson(const ShownSetup& setup);

// {"game", "file1", "track1", "file2", "track2", "settings": [...]}, each setting with "value1",
// "raw1", "onList1", the same for the second file, and "differs"; with `changedOnly`, only the
// settings in which the two differ.
[[nodiscard]] QJsonObject comparisonJson(const ShownSetup& one, const ShownSetup& two,
                                         bool changedOnly);

// The settings of setupJson's form, each named by its "code" (or its "label") and given by its
// "raw" number or its "value" text; when it has both, they must agree. A setup of another game is
// refused.
[[nodiscard]] SetupReading readSetupJson(const SetupTextReader& reader, const QByteArray& json);

} // namespace setup
