/*
 * Writes problems and passing messages into a main window's status bar. A problem stays in a named
 * label, while a command's message covers it for at most StatusMs milliseconds. Labels are made on
 * first use and found again by object name.
 */
#include "platform/gui/statusline.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace platform {
namespace {

constexpr int StatusMs = 20000;

} // namespace

void showProblem(QMainWindow* window, const QString& problem)
{
    if (problem.isEmpty())
        return;
    const QString program = QCoreApplication::applicationName();
    // Passed as an argument, so that a "%" in a path is not read as a format.
    qWarning("%s",
             qPrintable(program.isEmpty() ? problem : program + QStringLiteral(": ") + problem));
    QLabel* label = statusLabel(window, QStringLiteral("lblProblem"));
    // A long path is cut, and shown whole as the tip.
    label->setText(problem);
    label->setToolTip(problem);
}

void showStatus(QMainWindow* window, const QString& text, const QString& details)
{
    QStatusBar* line = window->statusBar();
    // The details go with the text they belong to.
    if (!line->property("statusDetails").isValid()) {
        // Marks the bar as connected; otherwise each call would add one more connection.
        line->setProperty("statusDetails", true);
        QObject::connect(line, &QStatusBar::messageChanged, line, [line](const QString& now) {
            if (now.isEmpty())
                line->setToolTip({});
        });
    }
    line->showMessage(text, StatusMs);
    line->setToolTip(details);
}

void clearStatus(QMainWindow* window, const QString& text)
{
    if (window->statusBar()->currentMessage() == text)
        window->statusBar()->clearMessage();
}

QLabel* statusLabel(QMainWindow* window, const QString& name)
{
    // addWidget() moves the label under the status bar, where this search still finds it, as
    // findChild() looks through all descendants.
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
