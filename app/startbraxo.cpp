#include "app/start.h"
#include "app/startalone.h"
#include "nascar/nascargame.h"

namespace app {

void startBraxo(const QString& programFolder)
{
    startAlone(nascar::game(), shell::Window::Nascar, QStringLiteral(":/help/braxo.html"),
               programFolder);
}

} // namespace app
