#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "tests/app/appwindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <map>

using namespace testsupport;

namespace {

// Something that answers an access key, and what it is, to say which one failed.
struct Keyed
{
    QKeySequence key;
    QString what;
};

void addKey(QList<Keyed>& keys, const QObject* owner, const QString& text)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty())
        keys.append({key, QStringLiteral("%1 %2 \"%3\"")
                              .arg(owner->metaObject()->className(), owner->objectName(), text)});
}

// Shown in `window` itself, not in a window of its own inside it.
bool shownIn(const QWidget* w, const QWidget* window)
{
    return w->window() == window && w->isVisibleTo(window);
}

// The keys a window answers while no menu is open: its menus' titles, its buttons and check
// boxes, its group boxes and tabs, and the labels of its fields.
QList<Keyed> windowKeys(const QWidget* window)
{
    QList<Keyed> keys;
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (!shownIn(bar, window))
            continue;
        for (const QAction* a : bar->actions()) {
            if (a->isVisible())
                addKey(keys, a, a->text());
        }
    }
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (shownIn(b, window))
            addKey(keys, b, b->text());
    }
    for (const QLabel* l : window->findChildren<QLabel*>()) {
        if (l->buddy() && shownIn(l, window))
            addKey(keys, l, l->text());
    }
    for (const QGroupBox* g : window->findChildren<QGroupBox*>()) {
        if (shownIn(g, window))
            addKey(keys, g, g->title());
    }
    for (const QTabBar* t : window->findChildren<QTabBar*>()) {
        for (int i = 0; shownIn(t, window) && i < t->count(); ++i)
            addKey(keys, t, t->tabText(i));
    }
    return keys;
}

// The keys that two of `keys` share, a line each: "Alt+E: one and the other".
QStringList clashes(const QList<Keyed>& keys)
{
    std::map<QString, QString> seen;
    QStringList found;
    for (const Keyed& k : keys) {
        const QString key = k.key.toString();
        const auto [at, added] = seen.emplace(key.toLower(), k.what);
        if (!added)
            found << QStringLiteral("%1: %2 and %3").arg(key, at->second, k.what);
    }
    return found;
}

// The clashes of `window`, and of the items of each of its menus, which answer their keys while
// the menu is open.
QStringList clashesIn(const QWidget* window)
{
    QStringList found = clashes(windowKeys(window));
    for (const QMenu* menu : window->findChildren<QMenu*>()) {
        if (!menu->parentWidget() || menu->parentWidget()->window() != window)
            continue; // a menu of a window inside it
        QList<Keyed> items;
        for (const QAction* a : menu->actions()) {
            if (a->isVisible() && !a->isSeparator())
                addKey(items, a, a->text());
        }
        for (const QString& c : clashes(items))
            found << QStringLiteral("menu %1: %2").arg(menu->objectName(), c);
    }
    const QString name = window->objectName();
    for (QString& c : found)
        c.prepend(name + QStringLiteral(": "));
    return found;
}

// The windows walked: a window that has gone is no longer one of them, so that a new one in its
// place is walked too.
class Walked
{
public:
    [[nodiscard]] bool contains(const QWidget* w) const
    {
        return std::any_of(m_windows.begin(), m_windows.end(),
                           [w](const QPointer<QWidget>& p) { return p.data() == w; });
    }
    void insert(QWidget* w) { m_windows.append(w); }
    [[nodiscard]] int size() const { return int(m_windows.size()); }

private:
    QList<QPointer<QWidget>> m_windows;
};

// The windows shown that have not been walked yet.
QList<QWidget*> unwalked(const Walked& walked)
{
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !walked.contains(w) && !qobject_cast<QMenu*>(w))
            found.append(w);
    }
    return found;
}

// The commands of a window's menus that open a window or a dialog, which say so with "...".
QList<QAction*> openingCommands(const QWidget* window)
{
    QList<QAction*> found;
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (const QAction* title : bar->actions()) {
            for (QAction* a : title->menu() ? title->menu()->actions() : QList<QAction*>()) {
                if (a->isVisible() && a->isEnabled() && a->text().endsWith(QLatin1String("...")))
                    found.append(a);
            }
        }
    }
    return found;
}

// The push buttons of `window` that can be pressed: shown, enabled, in the window itself.
QList<QAbstractButton*> pressable(const QWidget* window)
{
    QList<QAbstractButton*> found;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        const bool push = qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b);
        if (push && b->isEnabled() && shownIn(b, window) && b->isVisible())
            found.append(b);
    }
    return found;
}

} // namespace

// Every window and dialog of the three programs worked from the keyboard: its access keys, and
// the keys that press its buttons.
class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        platform::messages::startRecording();
        platform::filedialog::setNextAnswers({}); // every file dialog cancelled
    }
    void cleanup();

    void noTwoControlsShareAKey_data() { windowRows(); }
    void noTwoControlsShareAKey();
    void onePressOpensEachMenu_data() { windowRows(); }
    void onePressOpensEachMenu();
    void enterAndSpacePressButtons_data() { windowRows({QStringLiteral("frmGarage")}); }
    void enterAndSpacePressButtons();
};

void TestKeyboard::cleanup()
{
    closeWindows();
    (void)platform::messages::take(); // what the commands walked said
}

// The window of each row, each window and dialog its commands open, and each window shown with
// it.
void TestKeyboard::noTwoControlsShareAKey()
{
    AppWindow shown;
    QWidget* window = shown.openRow();
    QVERIFY(window);
    QStringList failures;
    Walked walked;
    const auto walkShown = [&] {
        for (QWidget* w : unwalked(walked)) {
            failures += clashesIn(w);
            walked.insert(w);
        }
    };
    walkShown();
    // A dialog that holds up the command is walked while it is open, then cancelled.
    QTimer modal;
    modal.setInterval(0);
    connect(&modal, &QTimer::timeout, this, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || walked.contains(dialog))
            return;
        failures += clashesIn(dialog);
        walked.insert(dialog);
        dialog->close();
    });
    modal.start();
    QStringList commands;
    for (QAction* command : openingCommands(window)) {
        commands << command->objectName();
        command->trigger();
        walkShown();
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    // The row's window and at least one more were walked where it has commands that open them.
    QVERIFY2(walked.size() >= (commands.isEmpty() ? 1 : 2), qPrintable(commands.join(u' ')));
}

// Alt and a menu's key open that menu at once, with no other control taking the key first.
void TestKeyboard::onePressOpensEachMenu()
{
    AppWindow shown;
    QWidget* window = shown.openRowActive();
    QVERIFY(window);
    int menus = 0;
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (const QAction* title : bar->actions()) {
            const QKeySequence key = QKeySequence::mnemonic(title->text());
            if (!title->isVisible() || !title->menu() || key.isEmpty())
                continue;
            ++menus;
            QTest::keySequence(window, key);
            QTRY_VERIFY2(
                QApplication::activePopupWidget() == title->menu(),
                qPrintable(key.toString() + QStringLiteral(" did not open ") + title->text()));
            title->menu()->close();
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
    }
    // Each main window has menus; the dialogs and the help viewer none.
    QCOMPARE(menus > 0, !window->findChildren<QMenuBar*>().isEmpty());
}

// Enter, the keypad's Enter and Space each press the button that has the focus, once.
void TestKeyboard::enterAndSpacePressButtons()
{
    AppWindow shown;
    QWidget* window = shown.openRowActive();
    QVERIFY(window);
    const QList<QAbstractButton*> buttons = pressable(window);
    QVERIFY(!buttons.isEmpty());
    const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{{Qt::Key_Return, Qt::NoModifier},
                                                                {Qt::Key_Enter, Qt::KeypadModifier},
                                                                {Qt::Key_Space, Qt::NoModifier}};
    for (QAbstractButton* button : buttons) {
        // What a button does is tested elsewhere; here only that the keys press it.
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QSignalSpy pressed(button, &QAbstractButton::clicked);
        for (const auto& [key, modifiers] : keys) {
            button->setFocus();
            QTRY_VERIFY(button->hasFocus());
            QTest::keyClick(button, key, modifiers);
            QVERIFY2(pressed.count() == 1,
                     qPrintable(QStringLiteral("%1 pressed %2 times by key %3")
                                    .arg(button->objectName())
                                    .arg(pressed.count())
                                    .arg(QKeySequence(key).toString())));
            pressed.clear();
        }
    }
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
