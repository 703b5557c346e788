#pragma once

#include "setup/printout.h"
#include "setup/setupdocument.h"
#include "tests/games.h"
#include "tests/testsupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

// Panels loaded from the fixtures, and reading printed PDF files back.
namespace printoutfixture {

inline QString trackName(const setup::Game& game, int index)
{
    return QString::fromLatin1(game.catalogue[index].displayName);
}

// What a panel of the editor shows with `model` behind it and `track` in its track box.
inline setup::PanelSnapshot snapshotOf(const setup::SetupDocument& model, const QString& track)
{
    return {track, QFileInfo(model.currentFile()).fileName(), model.shownValues()};
}

// Copies a fixture into `folder` as `name`, the way a track folder holds it, and loads it.
[[nodiscard]] inline bool load(setup::SetupDocument& model, const QString& folder,
                               const QString& fixtureName, const QString& name)
{
    const QString path = folder + '/' + name;
    return testsupport::writeBytes(path, testsupport::fixture(qPrintable(fixtureName))) &&
           model.initDisplay(path).ok();
}

// The comparison of the game's example, as "race.stg" on its first track, with the file that
// changes every value, as "qualify.stg" on its second.
inline setup::Printout exampleComparison(const setup::Game& game, const QString& folder)
{
    setup::SetupDocument one(game);
    setup::SetupDocument two(game);
    const QString key = QLatin1String(game.info.key);
    if (!load(one, folder, key + "-example.stg", "race.stg") ||
        !load(two, folder, key + "-every-value-changed.stg", "qualify.stg"))
        qFatal("fixtures missing");
    return setup::comparisonPrintout(game, snapshotOf(one, trackName(game, 0)),
                                     snapshotOf(two, trackName(game, 1)));
}

inline bool havePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text of a PDF file as pdftotext lays it out, pages parted by "\f".
inline QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The lines that hold text, their blanks runs made single: a proportional font keeps the order
// of the words on each line but not their columns.
inline QStringList words(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\n\f]")))) {
        if (!line.trimmed().isEmpty())
            lines.append(line.simplified());
    }
    return lines;
}

} // namespace printoutfixture
