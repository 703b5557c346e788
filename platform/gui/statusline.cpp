#include "platform/gui/statusline.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace platform {

void showProblem(QMainWindow* window, const QString& problem)
{
    if (problem.isEmpty())
        return;
    const QString program = QCoreApplication::applicationName();
    qWarning("%s",
             qPrintable(program.isEmpty() ? problem : program + QStringLiteral(": ") + problem));
    auto* label = window->findChild<QLabel*>(QStringLiteral("lblProblem"));
    if (!label) {
        label = new QLabel(window);
        label->setObjectName(QStringLiteral("lblProblem"));
        // A long path must not widen the window: the text is cut, and shown whole as the tip.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        window->statusBar()->addWidget(label, 1);
    }
    label->setText(problem);
    label->setToolTip(problem);
}

} // namespace platform
