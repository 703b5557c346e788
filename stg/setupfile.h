#pragma once

#include "setup/printout.h"
#include "setup/setupdocument.h"
#include "setup/setupjson.h"
#include "setup/setupreading.h"
#include "stg/stgcommand.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QJsonObject;
class QTextStream;

// What the verbs of pado-stg share: setting files read, printed and changed, and their input.
namespace stg {

// A setting file read into a document, with the names its printouts give it.
struct SetupFile
{
    SetupFile(const setup::Game& game, QString file);

    setup::SetupDocument document;
    QString path;
    QString track; // the display name of the track whose folder holds it; empty when none

    [[nodiscard]] setup::ShownSetup shown() const;
    [[nodiscard]] setup::PanelSnapshot snapshot() const;
};

// The setup in `path`; none, with the reason on `err`, when it cannot be read.
[[nodiscard]] std::unique_ptr<SetupFile> loadSetupFile(const setup::Game& game, const QString& path,
                                                       QTextStream& err);

// The most a verb reads of a text or JSON: a setup as text is a few KiB.
inline constexpr qsizetype MaxInputBytes = 1024 * 1024;

// All of a file, or of standard input for "-"; none, with the reason on `err`, when it cannot be
// read or is larger than MaxInputBytes.
[[nodiscard]] std::optional<QByteArray> readInput(const QString& path, QTextStream& err);

void writeJson(QTextStream& out, const QJsonObject& object);
// The single printout of `setup`, or its JSON, as the command asks.
void printSetup(const StgCommand& c, const SetupFile& setup, QTextStream& out);

// Sets what `reading` gives, then writes those settings alone into the file as it is then (or,
// with --dry-run, prints what it would write). The exit code.
[[nodiscard]] int writeReading(const StgCommand& c, SetupFile& setup,
                               const setup::SetupReading& reading, QTextStream& out,
                               QTextStream& err);

} // namespace stg
