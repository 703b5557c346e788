#include "platform/gui/helpviewer.h"

#include "platform/gui/buttonpress.h"
#include "platform/gui/windowplace.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace platform {
namespace {

constexpr const char* TopicProperty = "helpTopic";
constexpr const char* DocumentProperty = "helpDocument";

QPointer<QWidget>& viewerWindow()
{
    static QPointer<QWidget> window;
    return window;
}

// The viewer has no parent, so it outlives the window that opened it; it goes before the
// application tears its widgets down.
void deleteViewer()
{
    delete viewerWindow().data();
}

QUrl documentUrl(const QString& document)
{
    // ":/help/pado.html" is the resource "qrc:/help/pado.html".
    return document.startsWith(u':') ? QUrl(QStringLiteral("qrc") + document)
                                     : QUrl::fromLocalFile(document);
}

QPushButton* toolButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QTextBrowser* browserOf(QWidget* window)
{
    return window->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
}

// The viewer's Contents, Back and Forward, which follow the browser's history.
QHBoxLayout* historyButtons(QWidget* window, QTextBrowser* browser)
{
    auto* contents = toolButton(window, "helpContents", QStringLiteral("&Contents"));
    auto* back = toolButton(window, "helpBack", QStringLiteral("&Back"));
    auto* forward = toolButton(window, "helpForward", QStringLiteral("&Forward"));
    back->setEnabled(false);
    forward->setEnabled(false);
    QObject::connect(contents, &QPushButton::clicked, browser, [browser] {
        browser->setSource(browser->source().adjusted(QUrl::RemoveFragment));
    });
    QObject::connect(back, &QPushButton::clicked, browser, &QTextBrowser::backward);
    QObject::connect(forward, &QPushButton::clicked, browser, &QTextBrowser::forward);
    QObject::connect(browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    QObject::connect(browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    return buttons;
}

// About 100 characters wide and 45 lines high in the browser's font, if the screen has room,
// over the window that asked for it, on that window's screen.
void placeViewer(QWidget* window, const QFont& font, const QWidget* owner)
{
    const QFontMetrics metrics(font);
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    QRect place(QPoint(), QSize(metrics.averageCharWidth() * 100, metrics.lineSpacing() * 45));
    if (room.isValid())
        place.setSize(place.size().boundedTo(room.size() * 9 / 10));
    window->resize(place.size());
    if (owner && room.isValid()) {
        place.moveCenter(owner->window()->frameGeometry().center());
        place.moveTo(qBound(room.left(), place.left(), room.right() - place.width()),
                     qBound(room.top(), place.top(), room.bottom() - place.height()));
        window->move(place.topLeft());
    }
}

// A new viewer stands over the window that asked for it.
QWidget* makeViewer(const QWidget* owner)
{
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(QStringLiteral("helpViewer"));
    window->setWindowTitle(QStringLiteral("Help"));
    // Closing the last program window ends the program even while help is open.
    window->setAttribute(Qt::WA_QuitOnClose, false);

    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("helpBrowser"));
    browser->setOpenExternalLinks(true);
    QHBoxLayout* buttons = historyButtons(window, browser);
    QObject::connect(browser, &QTextBrowser::sourceChanged, window, [window, browser] {
        const QString title = browser->documentTitle();
        window->setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
    });

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setObjectName(QStringLiteral("helpClose"));
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);

    auto* layout = new QVBoxLayout(window);
    layout->addLayout(buttons);
    layout->addWidget(browser);
    placeViewer(window, browser->font(), owner);
    pressButtonsWithEnter(window);

    static const bool cleanup = [] {
        qAddPostRoutine(deleteViewer);
        return true;
    }();
    Q_UNUSED(cleanup)
    viewerWindow() = window;
    return window;
}

// The topic of `control`, or of its nearest parent with one; 0 when none has a topic.
int topicOf(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant topic = w->property(TopicProperty);
        if (topic.isValid())
            return topic.toInt();
    }
    return 0;
}

} // namespace

void showHelp(QWidget* owner, const QString& document, int topic)
{
    // One viewer serves every window, and outlives each of them.
    QWidget* window = viewerWindow() ? viewerWindow().data() : makeViewer(owner);
    QTextBrowser* browser = browserOf(window);
    // Shown first, so the browser scrolls to the topic in the size it is seen in.
    bringToFront(window);
    if (!QFile::exists(document)) {
        browser->setHtml(QStringLiteral("<h1>No help</h1><p>The help document %1 is not part of "
                                        "this program.</p>")
                             .arg(document.toHtmlEscaped()));
        window->setWindowTitle(QStringLiteral("Help"));
        return;
    }
    QUrl url = documentUrl(document);
    if (topic > 0)
        url.setFragment(helpAnchor(topic));
    browser->setSource(url);
}

QString helpAnchor(int topic)
{
    return QStringLiteral("topic-%1").arg(topic);
}

void setHelpTopic(QWidget* control, int topic)
{
    control->setProperty(TopicProperty, topic);
}

void installContextHelp(QWidget* window, const QString& document)
{
    // One shortcut a window: a second one for the same key would make F1 ambiguous.
    window->setProperty(DocumentProperty, document);
    const QString name = QStringLiteral("contextHelp");
    if (window->findChild<QShortcut*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    f1->setObjectName(name);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, window, [window] {
        showHelp(window, window->property(DocumentProperty).toString(),
                 topicOf(window->focusWidget()));
    });
}

QString helpDocumentOf(const QWidget* widget)
{
    for (const QWidget* w = widget ? widget->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        const QString document = w->property(DocumentProperty).toString();
        if (!document.isEmpty())
            return document;
    }
    return {};
}

void installWindowHelp(QWidget* window, const QWidget* owner, int topic)
{
    const QString document = helpDocumentOf(owner);
    if (document.isEmpty())
        return;
    setHelpTopic(window, topic);
    installContextHelp(window, document);
}

} // namespace platform
