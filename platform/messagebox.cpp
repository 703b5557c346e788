#include "platform/messagebox.h"

#include <QMessageBox>

namespace platform {
namespace {

struct Recorder
{
    bool on = false;
    QList<ShownMessage> shown;
    QList<bool> answers;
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
        return !recorder().answers.isEmpty() && recorder().answers.takeFirst();
    }
    return run(parent, title, lines, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

namespace messages {

void startRecording()
{
    recorder() = Recorder{true, {}, {}};
}

QList<ShownMessage> take()
{
    return std::exchange(recorder().shown, {});
}

void setNextAnswers(const QList<bool>& answers)
{
    recorder().answers = answers;
}

} // namespace messages
} // namespace platform
