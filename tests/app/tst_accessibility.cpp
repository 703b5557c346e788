#include "editor/editorwindow.h"
#include "platform/gui/messagebox.h"
#include "tests/app/appwindows.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <map>

using namespace testsupport;

namespace {

// A control a screen reader names, as the accessibility interface shows it.
struct Control
{
    QString name;
    bool menuItem;
    QString where; // the object it stands for, to say which one failed
};

// Every control below `at`: boxes, buttons, fields and menu items, the items of each menu
// included; a box's own popup list is part of the box.
void collect(QAccessibleInterface* at, QList<Control>& out)
{
    static const QList<QAccessible::Role> controls{QAccessible::ComboBox, QAccessible::PushButton,
                                                   QAccessible::MenuItem, QAccessible::EditableText,
                                                   QAccessible::CheckBox, QAccessible::RadioButton};
    const QAccessible::Role role = at->role();
    if (controls.contains(role)) {
        const QObject* object = at->object();
        const QString parent = object && object->parent() ? object->parent()->objectName() : "";
        const QString where =
            !object ? QStringLiteral("?")
                    : QStringLiteral("%1 %2 in %3")
                          .arg(object->metaObject()->className(), object->objectName(), parent);
        out.append({at->text(QAccessible::Name), role == QAccessible::MenuItem, where});
    }
    if (role == QAccessible::ComboBox)
        return;
    for (int i = 0; i < at->childCount(); ++i) {
        if (QAccessibleInterface* child = at->child(i))
            collect(child, out);
    }
}

} // namespace

// What a screen reader finds in each window.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { platform::messages::startRecording(); }
    void cleanup();

    void everyControlHasItsOwnName_data();
    void everyControlHasItsOwnName();
    void valueBoxesNameTheirPanelAndSetting_data() { gameRows(); }
    void valueBoxesNameTheirPanelAndSetting();
};

void TestAccessibility::cleanup()
{
    closeWindows();
    QCOMPARE(platform::messages::take().size(), 0);
}

void TestAccessibility::everyControlHasItsOwnName_data()
{
    windowRows();
}

void TestAccessibility::everyControlHasItsOwnName()
{
    AppWindow shown;
    QWidget* w = shown.openRow();
    QVERIFY(w);
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(w);
    QVERIFY(root);
    QList<Control> controls;
    collect(root, controls);
    QVERIFY(!controls.isEmpty());
    // Unique within the window; a menu item and a button may share a name.
    std::map<std::pair<QString, bool>, QString> seen;
    for (const Control& c : controls) {
        QVERIFY2(!c.name.trimmed().isEmpty(), qPrintable(c.where));
        const auto [at, added] = seen.emplace(std::pair(c.name, c.menuItem), c.where);
        QVERIFY2(added,
                 qPrintable(QStringLiteral("\"%1\": %2 and %3").arg(c.name, at->second, c.where)));
    }
}

void TestAccessibility::valueBoxesNameTheirPanelAndSetting()
{
    QFETCH(QString, game);
    DemoWindow demo;
    QVERIFY(demo.open(gameNamed(game), DemoWindow::Kind::Hidden));
    const auto name = [&demo](const QString& box) {
        QWidget* w = demo.window->findChild<QWidget*>(box);
        return w ? QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name) : QString();
    };
    QCOMPARE(name("cboPRF"), "Panel 1, right front pressure");
    QCOMPARE(name("cboSLR2"), "Panel 2, left rear shock");
    QCOMPARE(name("cboGR12"), "Panel 2, 1st gear");
    QCOMPARE(name("cboTracks"), "Panel 1, track");
    QCOMPARE(name("cboFiles2"), "Panel 2, setting file");
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
