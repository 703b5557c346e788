/*
 * Puts messages and questions to the user in modal boxes or, while recording, notes them and
 * answers from queues filled beforehand. Each asking function first looks at the one shared
 * Recorder: when it is on, no box is made. ask() and choose() draw on the same queue of answers,
 * chooseVerb() on a queue of button texts. startRecording() empties the queues, so answers are
 * given after it; take() then hands over what was asked.
 */
#include "platform/gui/messagebox.h"

#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace platform {
namespace {

struct Recorder
{
    bool on = false;
    QList<ShownMessage> shown;
    QList<Answer> answers;
    QStringList verbs;
};

Recorder& recorder()
{
    static Recorder r;
    return r;
}

int run(QWidget* parent, const QString& title, const QStringList& lines,
        QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, title, lines.join(u'\n'), buttons, parent);
    return box.exec();
}

// The answer a test gave for a question offering `offered`.
Answer recorded(const QString& title, const QStringList& lines, const QList<Answer>& offered,
                Answer none)
{
    Recorder& r = recorder();
    r.shown.append({title, lines, offered});
    // The answer is used up even when the question does not offer it: with Save queued, ask()
    // returns false, and the next question gets the answer after it.
    const Answer a = r.answers.isEmpty() ? none : r.answers.takeFirst();
    return offered.contains(a) ? a : none;
}

// Each answer's button: a standard one where it fits, else a plain verb with its role.
struct ButtonOf
{
    Answer answer;
    QMessageBox::StandardButton standard;
    const char* verb;
    QMessageBox::ButtonRole role;
};

// Buttons are added in the order of this table, not the caller's, and an answer given twice still
// makes one button. An answer without a row here would get no button.
constexpr ButtonOf Buttons[] = {
    {Answer::Yes, QMessageBox::Yes, nullptr, QMessageBox::YesRole},
    {Answer::No, QMessageBox::No, nullptr, QMessageBox::NoRole},
    {Answer::Save, QMessageBox::Save, nullptr, QMessageBox::AcceptRole},
    {Answer::Discard, QMessageBox::Discard, nullptr, QMessageBox::DestructiveRole},
    {Answer::Overwrite, QMessageBox::NoButton, "Overwrite", QMessageBox::AcceptRole},
    {Answer::Reload, QMessageBox::NoButton, "Reload", QMessageBox::DestructiveRole},
    {Answer::Cancel, QMessageBox::Cancel, nullptr, QMessageBox::RejectRole},
};

Answer runQuestion(QWidget* parent, const QString& title, const QStringList& lines,
                   const QList<Answer>& answers)
{
    QMessageBox box(QMessageBox::NoIcon, title, lines.join(u'\n'), QMessageBox::NoButton, parent);
    std::map<QAbstractButton*, Answer> pressed;
    for (const ButtonOf& b : Buttons) {
        if (!answers.contains(b.answer))
            continue;
        QAbstractButton* button =
            b.verb ? box.addButton(QLatin1String(b.verb), b.role) : box.addButton(b.standard);
        pressed[button] = b.answer;
    }
    // The offered answers must hold Cancel, which choose() sees to; without it there would be no
    // such button to find.
    box.setEscapeButton(box.button(QMessageBox::Cancel));
    box.exec();
    const auto it = pressed.find(box.clickedButton());
    return it == pressed.end() ? Answer::Cancel : it->second;
}

} // namespace

void message(QWidget* parent, const QString& title, const QStringList& lines)
{
    if (recorder().on) {
        recorder().shown.append({title, lines});
        return;
    }
    run(parent, title, lines, QMessageBox::Ok);
}

bool ask(QWidget* parent, const QString& title, const QStringList& lines)
{
    if (recorder().on)
        return recorded(title, lines, {Answer::Yes, Answer::No}, Answer::No) == Answer::Yes;
    return run(parent, title, lines, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Answer choose(QWidget* parent, const QString& title, const QStringList& lines,
              const QList<Answer>& answers)
{
    QList<Answer> offered = answers;
    // Cancel ends up in the list exactly once, and last: {Cancel, Save} becomes {Save, Cancel}.
    offered.removeAll(Answer::Cancel);
    offered.append(Answer::Cancel);
    if (recorder().on)
        return recorded(title, lines, offered, Answer::Cancel);
    return runQuestion(parent, title, lines, offered);
}

int chooseVerb(QWidget* parent, const QString& title, const QStringList& lines,
               const QStringList& verbs)
{
    if (recorder().on) {
        recorder().shown.append({title, lines, {}, verbs});
        const QString answer =
            recorder().verbs.isEmpty() ? QString() : recorder().verbs.takeFirst();
        // Looked up among the verbs as the caller wrote them, each "&" still single: with
        // {"Replace", "Skip"}, "Skip" gives 1 and "Cancel" gives -1.
        return int(verbs.indexOf(answer));
    }
    QMessageBox box(QMessageBox::NoIcon, title, lines.join(u'\n'), QMessageBox::Cancel, parent);
    QList<QAbstractButton*> buttons;
    for (QString text : verbs) // a name such as "a&b.stg" shows its "&"
        buttons.append(
            box.addButton(text.replace(u'&', QStringLiteral("&&")), QMessageBox::AcceptRole));
    if (!buttons.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // Looked up by button, not by text, in which each "&" is doubled by now; Cancel was not put in
    // the list and so gives -1.
    return int(buttons.indexOf(box.clickedButton()));
}

namespace messages {

void startRecording()
{
    // Also drops messages not yet taken. Recording then stays on, as no function here turns it
    // off.
    recorder() = Recorder{true, {}, {}, {}};
}

QList<ShownMessage> take()
{
    return std::exchange(recorder().shown, {});
}

void setNextAnswers(const QList<bool>& answers)
{
    // Answers left over from setNextChoices() go too, since both fill this queue.
    recorder().answers.clear();
    for (bool yes : answers)
        recorder().answers.append(yes ? Answer::Yes : Answer::No);
}

void setNextChoices(const QList<Answer>& answers)
{
    recorder().answers = answers;
}

void setNextVerbs(const QStringList& verbs)
{
    recorder().verbs = verbs;
}

} // namespace messages
} // namespace platform
