#include "editor/editorwindow.h"

#include "editor/panel.h"
#include "editor/printing.h"
#include "platform/helpviewer.h"
#include "platform/messagebox.h"
#include "platform/statusline.h"
#include "platform/windowplace.h"
#include "shell/gamepaths.h"
#include "shell/navigator.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QStatusBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <map>
#include <numeric>

namespace editor {
namespace {

const QColor panelColours[] = {QColor(0, 0, 192), QColor(192, 0, 0)};

QFont boldFont(const QString& family, qreal points)
{
    QFont f;
    if (!family.isEmpty())
        f.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

QFont boxFont()
{
    return boldFont({}, 9.75);
}
QFont labelFont()
{
    return boldFont(QStringLiteral("Arial"), 9.75);
}

QLabel* label(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setFont(labelFont());
    return l;
}

void colour(QComboBox* box, const QColor& c)
{
    QPalette p = box->palette();
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(role, c);
    box->setPalette(p);
}

// One pick in a value box, to undo and redo.
class SetValue : public QUndoCommand
{
public:
    SetValue(Panel& panel, int setting, std::optional<int> from, std::optional<int> to,
             QUndoCommand* parent = nullptr)
        : QUndoCommand(parent), m_panel(panel), m_setting(setting), m_from(from), m_to(to)
    {}
    void undo() override { m_panel.choose(m_setting, m_from); }
    void redo() override { m_panel.choose(m_setting, m_to); }

private:
    Panel& m_panel;
    int m_setting;
    std::optional<int> m_from;
    std::optional<int> m_to;
};

QString groupName(Group g)
{
    switch (g) {
    case Group::Tyres:
        return QStringLiteral("Tyres");
    case Group::Cambers:
        return QStringLiteral("Cambers");
    case Group::Shocks:
        return QStringLiteral("Shocks");
    case Group::Gears:
        return QStringLiteral("Gears");
    case Group::Balance:
        return QStringLiteral("Balance Settings");
    case Group::None:
        break;
    }
    return {};
}

QString count(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

EditorWindow::EditorWindow(const Game& game, EditorContext context, QWidget* parent)
    : QMainWindow(parent), m_game(game), m_context(std::move(context)),
      m_undo(new QUndoStack(this)), m_rowLabels(game.settings.size(), nullptr)
{
    setObjectName(QLatin1String(game.windowName));
    setWindowTitle(QLatin1String(game.caption));
    setAttribute(Qt::WA_DeleteOnClose);
    // The box font for every child made from here on, so that no box gets a font change: a
    // combo box answers one by laying out every entry of its list again.
    setFont(boxFont());
    QFont plain = QApplication::font(); // set in full, so that the window's bold does not carry
    plain.setBold(false);
    plain.setPointSizeF(plain.pointSizeF());
    menuBar()->setFont(plain);
    statusBar()->setFont(plain);

    // The load step, in its order: the folders (and, alone, the INI file and the executable
    // check), then each panel's lists followed by its track list.
    const Folders folders = readFolders();
    for (int p = 1; p <= 2; ++p) {
        m_panels[p - 1] = new Panel(game, p, folders.game, this);
        m_panels[p - 1]->setIniHint(folders.iniHint);
    }
    setCentralWidget(buildLayout());
    buildMenus();
    for (int p = 0; p < 2; ++p) {
        Panel* panel = m_panels[p];
        connect(panel, &Panel::changed, this, &EditorWindow::updateMarks);
        // A pick is already shown; the stack keeps it to undo.
        connect(panel, &Panel::edited, this, [this, panel](int setting, auto from, auto to) {
            m_undo->push(new SetValue(*panel, setting, from, to));
        });
        connect(panel, &Panel::loaded, m_undo, &QUndoStack::clear);
        for (int i = 0; i < int(game.settings.size()); ++i) {
            QComboBox* box = panel->valueBox(i);
            box->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(box, &QWidget::customContextMenuRequested, this, [this, p, i, box](QPoint at) {
                QMenu* menu = valueMenu(p + 1, i);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(box->mapToGlobal(at));
            });
        }
    }
    m_differences = new QLabel(this);
    m_differences->setObjectName(QStringLiteral("lblDifferences"));
    m_unsaved = new QLabel(this);
    m_unsaved->setObjectName(QStringLiteral("lblUnsaved"));
    statusBar()->addWidget(m_differences, 1);
    statusBar()->addPermanentWidget(m_unsaved);
    platform::installContextHelp(this, m_context.helpDocument);
    centre();
    for (Panel* panel : m_panels)
        panel->initTracks();
}

EditorWindow::~EditorWindow() = default;

EditorWindow::Folders EditorWindow::readFolders()
{
    if (!m_context.standalone) {
        const shell::Navigator* nav = m_context.navigator;
        const QString folder =
            nav ? nav->gameFolders.value(QLatin1String(m_game.info.key)) : QString();
        return {folder, {QStringLiteral("Please modify the PADO.INI to specify correct path.")}};
    }
    const shell::Program& program = *m_context.standalone;
    const shell::GameFolders read = shell::readPathFromIni(program, m_context.programFolder);
    platform::showProblem(this, read.problem);
    const QString ini = program.iniFileName();
    const QString where =
        read.problem.isEmpty()
            ? QStringLiteral("It is %1.").arg(QDir::toNativeSeparators(read.iniPath))
            : read.problem;
    Folders folders{
        read.folderOf(m_game.info),
        {QStringLiteral("Please modify the %1 to specify correct path.").arg(ini), where}};
    if (!shell::searchExe(folders.game, QLatin1String(m_game.info.exeName))) {
        // The warning spells the executable with a capital.
        QString exe = QLatin1String(m_game.info.exeName);
        exe[0] = exe[0].toUpper();
        platform::message(this, QStringLiteral("%1 not found!").arg(exe),
                          {QStringLiteral("Your %1 file has not been found.").arg(exe),
                           QStringLiteral("Check the %1 file for correct path.").arg(ini), where});
    }
    return folders;
}

QPushButton* EditorWindow::button(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setFont(boxFont());
    return b;
}

QWidget* EditorWindow::buildLayout()
{
    const WindowNames& names = m_game.names;
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);

    // Track and file boxes of both panels, the car picture, and the row of commands.
    auto* top = new QGridLayout;
    column->addLayout(top);
    for (int p = 0; p < 2; ++p) {
        colour(m_panels[p]->trackBox(), panelColours[p]);
        colour(m_panels[p]->fileBox(), panelColours[p]);
        m_panels[p]->trackBox()->setMinimumContentsLength(36);
        m_panels[p]->fileBox()->setMinimumContentsLength(12);
        top->addWidget(m_panels[p]->trackBox(), p, 0, 1, 2);
        top->addWidget(m_panels[p]->fileBox(), p, 3);
    }
    auto* picture = new QLabel(central);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(
        QPixmap(QStringLiteral(":/images/%1.png").arg(QLatin1String(m_game.info.key))));
    picture->setAlignment(Qt::AlignCenter);
    top->addWidget(picture, 0, 2, 2, 1);

    auto* toMain = button(names.toMainButton, QStringLiteral("To &Main Menu"));
    auto* toOther = button(names.toOtherButton, QLatin1String(names.toOtherCaption));
    auto* title = new QLabel(
        QString::fromLatin1(m_game.product).split(QString()).join(u' ').trimmed(), central);
    title->setObjectName(QLatin1String(names.titleLabel));
    title->setFont(boldFont(QStringLiteral("Arial"), 14.25));
    title->setAlignment(Qt::AlignCenter);
    // The title stands behind the navigation buttons; alone, neither is shown.
    auto* navigation = new QWidget(central);
    auto* stack = new QStackedLayout(navigation);
    stack->setStackingMode(QStackedLayout::StackAll);
    auto* buttons = new QWidget(navigation);
    buttons->setAutoFillBackground(true); // the title shows nowhere between the buttons
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(toMain);
    row->addWidget(toOther);
    stack->addWidget(buttons);
    stack->addWidget(title);
    title->lower();
    top->addWidget(navigation, 2, 0, 1, 2);
    auto* printCompare = button("cmdPrintCompare", QStringLiteral("Print &Comparison"));
    top->addWidget(printCompare, 2, 2);
    auto* exit = button("cmdExit", QStringLiteral("E&xit"));
    top->addWidget(exit, 2, 3);
    if (m_context.standalone) {
        for (QWidget* w : {static_cast<QWidget*>(toMain), static_cast<QWidget*>(toOther),
                           static_cast<QWidget*>(title)}) {
            w->hide();
            w->setEnabled(false);
        }
    }
    connect(toMain, &QPushButton::clicked, this, [this] { moveTo(true); });
    connect(toOther, &QPushButton::clicked, this, [this] { moveTo(false); });
    connect(printCompare, &QPushButton::clicked, this, [this] { print(comparison()); });
    connect(exit, &QPushButton::clicked, this, [this] {
        close();
        if (m_context.navigator)
            m_context.navigator->exit();
    });

    // The tyres: a row a wheel, a pair of columns a setting.
    auto* tyres = new QGridLayout;
    column->addLayout(tyres);
    for (int c = 0; c < 4; ++c)
        tyres->addWidget(label(central, QLatin1String(names.tyreHeadings[c])), 0, 1 + 2 * c, 1, 2);
    const char* wheels[] = {"Right Front:", "Right Rear:", "Left Rear:", "Left Front:"};
    std::array<QLabel*, 4> wheelLabels{};
    for (int w = 0; w < 4; ++w) {
        wheelLabels[w] = label(central, QLatin1String(wheels[w]));
        tyres->addWidget(wheelLabels[w], 1 + w, 0);
    }
    for (int i = 0; i < int(m_game.settings.size()); ++i) {
        if (m_game.settings[i].place.block == Block::Tyres)
            m_rowLabels[i] = wheelLabels[m_game.settings[i].place.row];
    }
    if (names.lfCamberLabel)
        tyres->addWidget(label(central, QLatin1String(names.lfCamberLabel)), 3, 5, 1, 2,
                         Qt::AlignBottom);

    // The rest: three groups of label and pair, the panel buttons in the middle.
    auto* lower = new QGridLayout;
    column->addLayout(lower);
    for (int p = 1; p <= 2; ++p)
        buildBoxes(tyres, lower, p);
    const char* commands[3][2][2] = {{{"cmdSave", "&Save 1"}, {"cmdSave2", "Sa&ve 2"}},
                                     {{"cmdSaveAs", "Save 1 &As"}, {"cmdSaveAs2", "Sav&e 2 As"}},
                                     {{"cmdPrint", "P&rint 1"}, {"cmdPrint2", "Pri&nt 2"}}};
    for (int r = 0; r < 3; ++r) {
        for (int p = 0; p < 2; ++p) {
            QPushButton* b = button(commands[r][p][0], QLatin1String(commands[r][p][1]));
            lower->addWidget(b, names.firstButtonRow + r, p == 0 ? 3 : 5, 1, p == 0 ? 1 : 2);
            Panel* panel = m_panels[p];
            if (r == 0)
                connect(b, &QPushButton::clicked, panel, &Panel::save);
            else if (r == 1)
                connect(b, &QPushButton::clicked, panel, &Panel::saveAs);
            else
                connect(b, &QPushButton::clicked, this, [this, p] { print(single(p + 1)); });
        }
    }
    auto* line = new QFrame(central);
    line->setObjectName(QLatin1String(names.line));
    line->setFrameShape(QFrame::VLine);
    lower->addWidget(line, names.firstButtonRow, 4, 3, 1);
    column->addStretch();
    return central;
}

void EditorWindow::buildBoxes(QGridLayout* tyres, QGridLayout* lower, int panel)
{
    Panel* p = m_panels[panel - 1];
    for (int i = 0; i < int(m_game.settings.size()); ++i) {
        const Setting& s = m_game.settings[i];
        QComboBox* box = p->valueBox(i);
        colour(box, panelColours[panel - 1]);
        if (s.place.block == Block::Tyres) {
            tyres->addWidget(box, 1 + s.place.row, 2 * s.place.column + panel);
            continue;
        }
        // Label columns 0, 3 and 7; the middle pair leaves column 4 to the line.
        const int labelColumn[] = {0, 3, 7};
        const int c = labelColumn[s.place.column];
        if (panel == 1) {
            m_rowLabels[i] = label(box->parentWidget(), QLatin1String(s.label));
            lower->addWidget(m_rowLabels[i], s.place.row, c, 1, s.place.column == 1 ? 2 : 1);
        }
        lower->addWidget(box, s.place.row, c + (s.place.column == 1 ? 1 : 0) + panel);
    }
}

QAction* EditorWindow::action(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    return a;
}

void EditorWindow::buildMenus()
{
    const WindowNames& names = m_game.names;
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QLatin1String(names.fileMenu));
    auto separator = [file](const char* name) {
        file->addSeparator()->setObjectName(QLatin1String(name));
    };
    auto click = [this](const char* name) {
        findChild<QPushButton*>(QLatin1String(name))->click();
    };

    connect(action(file, "mnuSave", QStringLiteral("&Save File 1")), &QAction::triggered,
            m_panels[0], &Panel::save);
    connect(action(file, "mnuSave2", QStringLiteral("Sa&ve File 2")), &QAction::triggered,
            m_panels[1], &Panel::save);
    connect(action(file, "mnuSaveAs", QStringLiteral("Save File 1 &As")), &QAction::triggered,
            m_panels[0], &Panel::saveAs);
    connect(action(file, "mnuSaveAs2", QStringLiteral("Sav&e File 2 As")), &QAction::triggered,
            m_panels[1], &Panel::saveAs);
    separator("mnuSep1");
    QAction* toMain = action(file, names.toMainItem, QStringLiteral("To &Main Menu"));
    QAction* toOther = action(file, names.toOtherItem, QLatin1String(names.toOtherCaption));
    connect(toMain, &QAction::triggered, this, [this] { moveTo(true); });
    connect(toOther, &QAction::triggered, this, [this] { moveTo(false); });
    separator("mnuSep2");
    connect(action(file, "mnuPrintCompare", QStringLiteral("Print &Comparison")),
            &QAction::triggered, this, [click] { click("cmdPrintCompare"); });
    connect(action(file, "mnuPrintFile1", QStringLiteral("P&rint File 1")), &QAction::triggered,
            this, [click] { click("cmdPrint"); });
    connect(action(file, names.printFile2Item, QStringLiteral("Pri&nt File 2")),
            &QAction::triggered, this, [click] { click("cmdPrint2"); });
    connect(action(file, "mnuExportFile1", QStringLiteral("Export File 1...")), &QAction::triggered,
            this, [this] { exportTo(single(1), QStringLiteral("Export Setting File 1")); });
    connect(action(file, "mnuExportFile2", QStringLiteral("Export File 2...")), &QAction::triggered,
            this, [this] { exportTo(single(2), QStringLiteral("Export Setting File 2")); });
    connect(action(file, "mnuExportCompare", QStringLiteral("Export Comparison...")),
            &QAction::triggered, this,
            [this] { exportTo(comparison(), QStringLiteral("Export Comparison")); });
    separator("mnuSep3");
    connect(action(file, "mnuExit", QStringLiteral("E&xit")), &QAction::triggered, this, [this] {
        if (m_context.navigator)
            m_context.navigator->exit();
        else
            close();
    });
    if (m_context.standalone) {
        toMain->setVisible(false);
        toOther->setVisible(false);
        findChild<QAction*>(QStringLiteral("mnuSep2"))->setVisible(false);
    }

    buildEditMenu();

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(action(help, names.helpItem, QLatin1String(names.helpCaption)), &QAction::triggered,
            this, [this] { platform::showHelp(this, m_context.helpDocument, 0); });
    connect(action(help, "mnuHelpAbout", QStringLiteral("&About")), &QAction::triggered, this,
            &EditorWindow::about);
}

void EditorWindow::buildEditMenu()
{
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    QAction* undo = m_undo->createUndoAction(edit, QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("mnuUndo"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = m_undo->createRedoAction(edit, QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("mnuRedo"));
    redo->setShortcuts(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator()->setObjectName(QStringLiteral("mnuSep4"));
    connect(action(edit, "mnuCopy1To2", QStringLiteral("Copy Panel &1 to Panel 2")),
            &QAction::triggered, this, [this] { copyAll(1); });
    connect(action(edit, "mnuCopy2To1", QStringLiteral("Copy Panel &2 to Panel 1")),
            &QAction::triggered, this, [this] { copyAll(2); });
}

QMenu* EditorWindow::valueMenu(int panel, int setting)
{
    auto* menu = new QMenu(this);
    const QString to = QStringLiteral(" to Panel %1").arg(3 - panel);
    QAction* one = menu->addAction(QStringLiteral("Copy") + to);
    one->setObjectName(QStringLiteral("actCopySetting"));
    connect(one, &QAction::triggered, this,
            [this, panel, setting] { copySetting(panel, setting); });
    const Group group = m_game.settings[setting].group;
    if (group != Group::None) {
        QAction* all = menu->addAction(QStringLiteral("Copy ") + groupName(group) + to);
        all->setObjectName(QStringLiteral("actCopyGroup"));
        connect(all, &QAction::triggered, this, [this, panel, group] { copyGroup(panel, group); });
    }
    return menu;
}

void EditorWindow::copySetting(int from, int setting)
{
    copy(from, {setting}, QLatin1String(m_game.settings[setting].code));
}

void EditorWindow::copyGroup(int from, Group group)
{
    std::vector<int> settings;
    for (int i = 0; i < int(m_game.settings.size()); ++i) {
        if (m_game.settings[i].group == group)
            settings.push_back(i);
    }
    copy(from, settings, groupName(group));
}

void EditorWindow::copyAll(int from)
{
    std::vector<int> settings(m_game.settings.size());
    std::iota(settings.begin(), settings.end(), 0);
    copy(from, settings, QStringLiteral("Panel %1").arg(from));
}

void EditorWindow::copy(int from, const std::vector<int>& settings, const QString& what)
{
    const Panel& source = *m_panels[from - 1];
    Panel& target = *m_panels[2 - from];
    auto* step = new QUndoCommand(QStringLiteral("Copy %1 to Panel %2").arg(what).arg(3 - from));
    for (int i : settings) {
        // A value on no list stays where it is: it has no entry to carry.
        const auto position = source.model().position(i);
        if (position && position != target.model().position(i))
            new SetValue(target, i, target.model().position(i), position, step);
    }
    if (step->childCount() == 0) {
        delete step;
        return;
    }
    m_undo->push(step);
}

void EditorWindow::updateMarks()
{
    if (!m_differences)
        return;
    const PanelModel& one = m_panels[0]->model();
    const PanelModel& two = m_panels[1]->model();
    std::map<QLabel*, bool> marks; // a wheel's label stands for all settings of its row
    int differ = 0;
    for (int i = 0; i < one.settingCount(); ++i) {
        const bool differs =
            one.position(i) != two.position(i) || one.offListValue(i) != two.offListValue(i);
        differ += differs ? 1 : 0;
        marks[m_rowLabels[i]] |= differs;

        // How far panel 2 stands from panel 1, in entries of the list.
        QStringList tip{m_panels[1]->offListNote(i)};
        if (one.position(i) && two.position(i) && differs) {
            const int steps = *two.position(i) - *one.position(i);
            tip << QStringLiteral("%1%2 %3")
                       .arg(steps > 0 ? QStringLiteral("+") : QString())
                       .arg(steps)
                       .arg(QLatin1String(std::abs(steps) == 1 ? "step" : "steps"));
        }
        tip.removeAll(QString());
        m_panels[1]->valueBox(i)->setToolTip(tip.join(u'\n'));
    }
    for (const auto& [label, marked] : marks) {
        if (label->property("differs").toBool() == marked)
            continue;
        label->setProperty("differs", marked);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText,
                   marked ? QColor(204, 102, 0) : palette().color(QPalette::WindowText));
        label->setPalette(p);
        QFont f = label->font();
        f.setUnderline(marked);
        label->setFont(f);
    }
    m_differences->setText(differ == 0 ? QStringLiteral("Setups are identical")
                                       : count(differ, "setting differs", "settings differ"));
    auto unsaved = [](const PanelModel& m) {
        const int n = m.editedCount();
        return n == 0 ? QStringLiteral("no unsaved changes")
                      : count(n, "unsaved change", "unsaved changes");
    };
    m_unsaved->setText(QStringLiteral("Panel 1: %1; Panel 2: %2").arg(unsaved(one), unsaved(two)));
}

void EditorWindow::centre()
{
    platform::sizeAndCentre(this, m_game.widthTwips, m_game.heightTwips);
}

void EditorWindow::moveTo(bool toStart)
{
    shell::Navigator* nav = m_context.navigator;
    if (m_context.standalone || !nav)
        return;
    nav->moveTo(toStart ? shell::Window::start() : shell::Window::editor(m_game.otherGame), this);
}

Printout EditorWindow::single(int panel) const
{
    return singlePrintout(m_game, panel, m_panels[panel - 1]->snapshot());
}

Printout EditorWindow::comparison() const
{
    return comparisonPrintout(m_game, m_panels[0]->snapshot(), m_panels[1]->snapshot());
}

QString EditorWindow::printFolder() const
{
    const QString folder = m_panels[0]->files().folder();
    return folder.isEmpty() ? QDir::homePath() : folder;
}

void EditorWindow::print(const Printout& printout)
{
    printNow(this, printout, printFolder());
}

void EditorWindow::exportTo(const Printout& printout, const QString& title)
{
    exportPrintout(this, printout, title, printFolder());
}

void EditorWindow::about()
{
    platform::message(
        this, QStringLiteral("Pado"),
        {QLatin1String(m_game.aboutFirstLine),
         QStringLiteral("A setup editor for %1.").arg(QLatin1String(m_game.info.name)),
         QStringLiteral("Made by the Pado developers.")});
}

} // namespace editor
