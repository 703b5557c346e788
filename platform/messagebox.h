#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The system's message boxes: a title, lines of text, one OK button and no icon. Tests record
// the messages instead of showing them, and answer questions in advance.
namespace platform {

void message(QWidget* parent, const QString& title, const QStringList& lines);

// A question with Yes and No; true for Yes.
[[nodiscard]] bool ask(QWidget* parent, const QString& title, const QStringList& lines);

// A question with buttons of its own, each a verb ("Replace", "Skip"), and Cancel, which Escape
// also presses. The position in `buttons` of the button pressed; -1 for Cancel.
[[nodiscard]] int choose(QWidget* parent, const QString& title, const QStringList& lines,
                         const QStringList& buttons);

struct ShownMessage
{
    QString title;
    QStringList lines;
    QStringList buttons = {}; // of a question asked with choose()
};

// While recording, nothing is shown: messages are kept, and questions take the next answer
// given (No, or Cancel, when none is left).
namespace messages {
void startRecording();
[[nodiscard]] QList<ShownMessage> take();
void setNextAnswers(const QList<bool>& answers);
// The buttons the next questions of choose() are answered with, by their text ("Skip", "Cancel").
// A text that the question does not offer cancels it.
void setNextChoices(const QStringList& buttons);
} // namespace messages

} // namespace platform
