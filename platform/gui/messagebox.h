#pragma once

#include "platform/status.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The system's message boxes: a title, lines of text, one OK button and no icon. Tests record
// the messages instead of showing them, and answer questions in advance.
namespace platform {

void message(QWidget* parent, const QString& title, const QStringList& lines);

// A question with Yes and No; true for Yes.
[[nodiscard]] bool ask(QWidget* parent, const QString& title, const QStringList& lines);

// The buttons a question may offer: Yes, No, Save, Discard and Cancel are the standard ones,
// the others a plain verb.
enum class Answer
{
    Yes,
    No,
    Save,
    Discard,
    Overwrite,
    Reload,
    Cancel
};

// A question with the buttons `answers` and Cancel; the answer is the button pressed. Escape, or
// closing the box, cancels.
[[nodiscard]] Answer choose(QWidget* parent, const QString& title, const QStringList& lines,
                            const QList<Answer>& answers);

// A question with buttons of its own, each a verb or a verb and a name ("Replace",
// "Use race.stg"), and Cancel, which Escape also presses. The position in `verbs` of the button
// pressed; -1 for Cancel.
[[nodiscard]] int chooseVerb(QWidget* parent, const QString& title, const QStringList& lines,
                             const QStringList& verbs);

struct ShownMessage
{
    QString title;
    QStringList lines;
    QList<Answer> buttons = {}; // a question's buttons, Cancel included; none for a message
    QStringList verbs = {};     // the buttons of a question asked with chooseVerb(), but Cancel
};

// While recording, nothing is shown: messages are kept, and questions take the next answer
// given (No, or Cancel, when none is left; Cancel when a question does not offer it).
namespace messages {
void startRecording();
[[nodiscard]] QList<ShownMessage> take();
void setNextAnswers(const QList<bool>& answers);
void setNextChoices(const QList<Answer>& answers); // for choose(), and ask() as Yes or No
// The buttons the next questions of chooseVerb() are answered with, by their text ("Skip",
// "Cancel"). A text that the question does not offer cancels it.
void setNextVerbs(const QStringList& verbs);
} // namespace messages

} // namespace platform
