#include "platform/helpviewer.h"

// Placeholder until the help viewer lands.
namespace platform {

void showHelp(QWidget*, const QString&, int) {}

QString helpAnchor(int topic)
{
    return QStringLiteral("topic-%1").arg(topic);
}

} // namespace platform
