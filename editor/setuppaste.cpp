#include "editor/setuppaste.h"

#include "editor/panelcommands.h"
#include "platform/counted.h"
#include "platform/gui/messagebox.h"
#include "setup/setupdocument.h"
#include "setup/setuptextreader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QUndoStack>

namespace editor {
namespace {

// A message lists this many problems at the most, then how many more there are.
constexpr qsizetype ListedProblems = 20;
constexpr int StatusMs = 20000;

void refuse(QWidget* window, int panel, const QStringList& problems)
{
    QStringList lines{
        QStringLiteral("The text was not pasted into Panel %1; nothing was changed.").arg(panel)};
    lines += problems.mid(0, ListedProblems);
    if (problems.size() > ListedProblems)
        lines.append(QStringLiteral("... and %1 more.").arg(problems.size() - ListedProblems));
    platform::message(window, QStringLiteral("Cannot Paste Setup"), lines);
}

QString pastedText(int panel, int given, const QStringList& notGiven)
{
    QString text = QStringLiteral("Panel %1: %2 set from the text")
                       .arg(panel)
                       .arg(platform::counted(given, "setting", "settings"));
    if (!notGiven.isEmpty())
        text += QStringLiteral("; not in it: ") + notGiven.join(QStringLiteral(", "));
    return text + u'.';
}

} // namespace

void copySetupText(const setup::Printout& single)
{
    QGuiApplication::clipboard()->setText(setup::printoutText(single));
}

void pasteSetupText(QMainWindow* window, QUndoStack& undo, setup::SetupDocument& document,
                    int panel)
{
    const setup::SetupTextReader reader(document.game());
    const setup::SetupReading reading = reader.read(QGuiApplication::clipboard()->text());
    if (!reading.ok()) {
        refuse(window, panel, reading.problems());
        return;
    }
    SetSettings::Values values;
    for (int i = 0; i < reader.settingCount(); ++i) {
        if (reading.values()[i])
            values.emplace_back(i, reading.values()[i]);
    }
    auto* step =
        new SetSettings(document, values, QStringLiteral("Paste Setup into Panel %1").arg(panel));
    if (step->isEmpty())
        delete step;
    else
        undo.push(step);
    window->statusBar()->showMessage(
        pastedText(panel, reading.givenCount(), reader.labelsNotGiven(reading)), StatusMs);
}

} // namespace editor
