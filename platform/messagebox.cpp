/*
 * Shows modal boxes made of a title and joined lines or, while the shared Recorder is on, stores
 * them and replies from two queues: booleans for ask(), button texts for choose().
 * startRecording() clears both queues, so answers are given after it. take() empties only the
 * stored messages, leaving recording on and unused answers in place.
 */
#include "platform/messagebox.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {

struct Recorder
{
    bool on = false;
    QList<ShownMessage> shown;
    QList<bool> answers;
    QStringList choices;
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
    if (recorder().on) {
        recorder().shown.append({title, lines});
        // The queue is tested first because takeFirst() needs a list that is not empty; with
        // nothing queued the answer is No.
        return !recorder().answers.isEmpty() && recorder().answers.takeFirst();
    }
    return run(parent, title, lines, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

int choose(QWidget* parent, const QString& title, const QStringList& lines,
           const QStringList& buttons)
{
    if (recorder().on) {
        recorder().shown.append({title, lines, buttons});
        const QString answer =
            recorder().choices.isEmpty() ? QString() : recorder().choices.takeFirst();
        // With {"Replace", "Skip"}, "Skip" gives 1; a text not in the list gives -1, as Cancel
        // does in a shown box.
        return int(buttons.indexOf(answer));
    }
    QMessageBox box(QMessageBox::NoIcon, title, lines.join(u'\n'), QMessageBox::Cancel, parent);
    QList<QAbstractButton*> verbs;
    for (QString text : buttons) // a name such as "a&b.stg" shows its "&"
        verbs.append(
            box.addButton(text.replace(u'&', QStringLiteral("&&")), QMessageBox::AcceptRole));
    if (!verbs.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton*>(verbs.first()));
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // Positions agree with `buttons` because one button was added for each, in order; Cancel came
    // from the constructor and is not in `verbs`.
    return int(verbs.indexOf(box.clickedButton()));
}

namespace messages {

void startRecording()
{
    recorder() = Recorder{true, {}, {}, {}};
}

QList<ShownMessage> take()
{
    return std::exchange(recorder().shown, {});
}

void setNextAnswers(const QList<bool>& answers)
{
    recorder().answers = answers;
}

void setNextChoices(const QStringList& buttons)
{
    recorder().choices = buttons;
}

} // namespace messages
} // namespace platform
