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
    QLabel* label = statusLabel(window, QStringLiteral("lblProblem"));
    // A long path is cut, and shown whole as the tip.
    label->setText(problem);
    label->setToolTip(problem);
}

QLabel* statusLabel(QMainWindow* window, const QString& name)
{
    auto* label = window->findChild<QLabel*>(name);
    if (!label) {
        label = new QLabel(window);
        label->setObjectName(name);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        window->statusBar()->addWidget(label, 1);
    }
    return label;
}

} // namespace platform
