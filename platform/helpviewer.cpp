#include "platform/helpviewer.h"

#include <QWidget>

// A stand-in until the help viewer lands: topics are kept, nothing is shown.
namespace platform {

void showHelp(QWidget*, const QString&, int) {}

QString helpAnchor(int topic)
{
    return QStringLiteral("topic-%1").arg(topic);
}

void setHelpTopic(QWidget* control, int topic)
{
    control->setProperty("helpTopic", topic);
}

void installContextHelp(QWidget*, const QString&) {}

} // namespace platform
