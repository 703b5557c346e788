/*
 * Carries a setup between a panel and the clipboard as plain text. A paste is all or nothing: the
 * whole text is read first, and any problem leads to a message and leaves the document alone. A
 * valid reading becomes one step on the undo stack, and the status line then says how much of the
 * setup the text covered.
 */
#include "editor/setuppaste.h"

#include "editor/panelcommands.h"
#include "platform/counted.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/statusline.h"
#include "setup/setupdocument.h"
#include "setup/setuptextreader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QUndoStack>

namespace editor {
namespace {

// A message lists this many problems at the most, then how many more there are.
constexpr qsizetype ListedProblems = 20;

void refuse(QWidget* window, int panel, const QStringList& problems)
{
    QStringList lines{
        QStringLiteral("The text was not pasted into Panel %1; nothing was changed.").arg(panel)};
    // With 23 problems the first 20 are listed, followed by "... and 3 more."
    lines += problems.mid(0, ListedProblems);
    if (problems.size() > ListedProblems)
        lines.append(QStringLiteral("... and %1 more.").arg(problems.size() - ListedProblems));
    platform::message(window, QStringLiteral("Cannot Paste Setup"), lines);
}

// What the status line says of a paste: short, beside the line's counters, and whole, with
// every setting the text does not hold.
struct Pasted
{
    QString text;
    QString details;
};

// With nothing missing the details stay empty. With two labels missing the short text ends in "; 2
// not in it.", while the details name both.
Pasted pastedText(int panel, int given, const QStringList& notGiven)
{
    const QString set = QStringLiteral("Panel %1: %2 set from the text")
                            .arg(panel)
                            .arg(platform::counted(given, "setting", "settings"));
    if (notGiven.isEmpty())
        return {set + u'.', {}};
    return {set + QStringLiteral("; %L1 not in it.").arg(notGiven.size()),
            set + QStringLiteral("; not in it: ") + notGiven.join(QStringLiteral(", ")) + u'.'};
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
    // A setting without a value in the reading is left out of the step, so a text that holds part
    // of a setup sets just that part.
    for (int i = 0; i < reader.settingCount(); ++i) {
        if (reading.values()[i])
            values.emplace_back(i, reading.values()[i]);
    }
    const Pasted said = pastedText(panel, reading.givenCount(), reader.labelsNotGiven(reading));
    auto* step =
        new SetSettings(document, values, QStringLiteral("Paste Setup into Panel %1").arg(panel));
    // The step lives on the undo stack and may outlast the window. The QPointer turns null when
    // the window is destroyed, and the text is captured by value since `said` ends with this
    // function.
    step->setWhenUndone([window = QPointer(window), said] {
        if (window)
            platform::clearStatus(window, said.text);
    });
    // Pushing hands the step to the stack, which runs its redo at once; that is when the values
    // are set. An empty step would only add an undo entry without effect, so it is deleted here,
    // where nothing else owns it. The status line speaks in both cases.
    if (step->isEmpty())
        delete step;
    else
        undo.push(step);
    platform::showStatus(window, said.text, said.details);
}

} // namespace editor
