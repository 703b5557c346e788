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

struct ShownMessage
{
    QString title;
    QStringList lines;
};

// While recording, nothing is shown: messages are kept, and questions take the next answer
// given (No when none is left).
namespace messages {
void startRecording();
[[nodiscard]] QList<ShownMessage> take();
void setNextAnswers(const QList<bool>& answers);
} // namespace messages

} // namespace platform
