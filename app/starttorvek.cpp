#include "app/start.h"
#include "app/startalone.h"
#include "indycar/indycargame.h"

namespace app {

void startTorvek(const QString& programFolder)
{
    startAlone(indycar::game(), shell::Window::IndyCar, QStringLiteral(":/help/torvek.html"),
               programFolder);
}

} // namespace app
