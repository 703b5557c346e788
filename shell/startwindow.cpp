/*
 * Shows a start window for two fixed games, with a button and a File menu item for each, and leads
 * from there to their editors. The constructor builds the buttons, then the menus, ties help
 * topics to the buttons and finishes with load(). That step reads the game folders, stores them in
 * the navigator and enables a button only if the game's executable is found. The check is made
 * once for each window, so a folder changed in the INI file counts only when a new start window is
 * made.
 */
#include "shell/startwindow.h"

#include "platform/helpviewer.h"
#include "platform/messagebox.h"
#include "platform/windowplace.h"
#include "shell/gamepaths.h"
#include "shell/navigator.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace shell {
namespace {

// The window's outer size in twips; the controls' sizes and the gaps between them.
constexpr int WidthTwips = 9480;
constexpr int HeightTwips = 6510;
constexpr int MarginTwips = 360;
constexpr int TopTwips = 240;
constexpr int BannerGapTwips = 330;
constexpr int ButtonGapTwips = 225;
constexpr int ButtonWidthTwips = 5895;
constexpr int ButtonHeightTwips = 1095;
constexpr int ExitHeightTwips = 975;
// Pixels, not twips: the banner keeps this size whatever px() makes of the other measures.
constexpr QSize BannerSize(580, 90);

QFont buttonFont()
{
    // Arial where it is installed, else the default sans-serif.
    QFont f(QStringLiteral("Arial"));
    // The hint steers Qt's choice only when the named family is missing.
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(14.25);
    f.setBold(true);
    return f;
}

} // namespace

StartWindow::StartWindow(Navigator& navigator, QString programFolder, QString helpDocument,
                         QWidget* parent)
    : QMainWindow(parent), m_navigator(navigator), m_programFolder(std::move(programFolder)),
      m_helpDocument(std::move(helpDocument))
{
    setObjectName(QStringLiteral("frmPADO"));
    setWindowTitle(QStringLiteral("Pado - 2.1"));
    // The window deletes itself when closed, so it must live on the heap.
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    buildMenus();
    // The two button pointers are null until buildLayout() has run, so the topics can be set only
    // after it.
    platform::setHelpTopic(m_indycar, IndyCarHelpTopic);
    platform::setHelpTopic(m_nascar, NascarHelpTopic);
    platform::installContextHelp(this, m_helpDocument);
    // Comes last because it enables the buttons and sets their tooltips.
    load();
}

void StartWindow::buildLayout()
{
    // With 1440 twips to the inch, a game button of 5895 by 1095 twips is 393 by 73 pixels at 96
    // dots an inch.
    const auto px = [this](int twips) { return platform::twipsToPixels(this, twips); };

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(px(MarginTwips), px(TopTwips), px(MarginTwips), px(TopTwips));
    // Without this the style's spacing would be added to the gaps set below.
    layout->setSpacing(0);

    auto* banner = new QLabel(central);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setPixmap(QPixmap(QStringLiteral(":/images/banner.png")));
    banner->setFixedSize(BannerSize);
    banner->setAccessibleName(QStringLiteral("Pado"));
    layout->addWidget(banner, 0, Qt::AlignHCenter);
    layout->addSpacing(px(BannerGapTwips));

    // The letter after & is the button's Alt key: I, N and X, which stay clear of F and H in the
    // menu bar.
    m_indycar = button(central, "cmdIndyCar", QStringLiteral("&IndyCar Racing II Editor"));
    m_nascar = button(central, "cmdNascar", QStringLiteral("&NASCAR Racing Editor"));
    m_exit = button(central, "cmdExit", QStringLiteral("E&xit"));
    const QSize size(px(ButtonWidthTwips), px(ButtonHeightTwips));
    m_indycar->setMinimumSize(size);
    m_nascar->setMinimumSize(size);
    m_exit->setMinimumSize(size.width(), px(ExitHeightTwips));
    layout->addWidget(m_indycar, 0, Qt::AlignHCenter);
    layout->addSpacing(px(ButtonGapTwips));
    layout->addWidget(m_nascar, 0, Qt::AlignHCenter);
    layout->addSpacing(px(ButtonGapTwips));
    layout->addWidget(m_exit, 0, Qt::AlignHCenter);
    // Spare height gathers under Exit, so the buttons keep their distances when the window grows.
    layout->addStretch();
    // Each call links one pair, so the chain is built from the front: the second call starts at
    // the button where the first ended.
    setTabOrder(m_indycar, m_nascar);
    setTabOrder(m_nascar, m_exit);
    setCentralWidget(central);

    // Passes this window along to be destroyed in the move; the File menu's show() calls name no
    // window to leave and keep this one open.
    connect(m_indycar, &QPushButton::clicked, this,
            [this] { m_navigator.moveTo(Window::IndyCar, this); });
    connect(m_nascar, &QPushButton::clicked, this,
            [this] { m_navigator.moveTo(Window::Nascar, this); });
    connect(m_exit, &QPushButton::clicked, this, &StartWindow::exitProgram);
}

void StartWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(action(file, "mnuIndyCar", QStringLiteral("&Torvek")), &QAction::triggered, this,
            [this] { m_navigator.show(Window::IndyCar); });
    file->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    connect(action(file, "mnuNascar", QStringLiteral("&Braxo")), &QAction::triggered, this,
            [this] { m_navigator.show(Window::Nascar); });
    file->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));
    connect(action(file, "mnuExit", QStringLiteral("E&xit")), &QAction::triggered, this,
            &StartWindow::exitProgram);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(action(help, "mnuPadoHelp", QStringLiteral("&Pado Help")), &QAction::triggered, this,
            [this] {
                // The list holds display lines, not sentences: the second entry breaks off after
                // "You" and the third carries on.
                platform::message(this, QStringLiteral("Pado Help"),
                                  {QStringLiteral("No help is available at this screen."),
                                   QStringLiteral("Select IndyCar or NASCAR editor. You"),
                                   QStringLiteral("can access the help file from there.")});
            });
    connect(action(help, "mnuHelpAbout", QStringLiteral("&About")), &QAction::triggered, this,
            [this] {
                platform::message(
                    this, QStringLiteral("Pado"),
                    {QStringLiteral("  Pado - Version 2.1"),
                     QStringLiteral("Car setup editor for NASCAR Racing and IndyCar Racing II."),
                     QStringLiteral("Written by the Pado team.")});
            });
}

void StartWindow::load()
{
    // Can run before the folders are known, since the results change only tooltips and enabled
    // states, not the layout.
    centre();
    const GameFolders folders = readPathFromIni(Deliverable::Pado, m_programFolder);
    // Both folders are handed on before the search and whatever it finds, so the navigator may
    // hold a folder without its game.
    m_navigator.nascarFolder = folders.nascar;
    m_navigator.indycarFolder = folders.indycar;

    // Gathers what differs between the games, so that one loop treats both alike; another game
    // here needs a row below and a button from buildLayout().
    struct Game
    {
        QPushButton* button;
        QString folder;
        const char* exe;
        const char* key;
        const char* name;
    };
    const Game games[] = {
        {m_indycar, folders.indycar, "indycar.exe", IndyCarKey, "IndyCar Racing II"},
        {m_nascar, folders.nascar, "nascar.exe", NascarKey, "NASCAR Racing"},
    };
    const QString ini = QDir::toNativeSeparators(folders.iniPath);
    for (const Game& game : games) {
        // For display only: the search below gets the folder as it was read, even when it is
        // empty.
        const QString folder = game.folder.isEmpty() ? QStringLiteral("(no folder)")
                                                     : QDir::toNativeSeparators(game.folder);
        const bool found = searchExe(game.folder, QLatin1String(game.exe));
        game.button->setEnabled(found);
        if (found) {
            game.button->setToolTip(QStringLiteral("Opens the %1 editor on the game in %2.")
                                        .arg(QLatin1String(game.name), folder));
            continue;
        }
        // One arg() call fills all six markers in a single pass, so a "%3" that happens to be part
        // of a folder name stays as it is.
        QString why = QStringLiteral("%1 was not found in %2.\nTo use this button, set %3 in "
                                     "section [%4] of %5 to the %6 folder, then start Pado again.")
                          .arg(QLatin1String(game.exe), folder, QLatin1String(game.key),
                               QLatin1String(IniSection), ini, QLatin1String(game.name));
        // Adds the reading problem as a last line, as it may be the reason the folder is wrong or
        // empty.
        if (!folders.problem.isEmpty())
            why += u'\n' + folders.problem;
        // A disabled button still shows its tooltip in Qt, which is what makes the reason
        // readable.
        game.button->setToolTip(why);
    }
}

void StartWindow::centre()
{
    platform::sizeAndCentre(this, WidthTwips, HeightTwips);
}

void StartWindow::exitProgram()
{
    // close() only schedules the deletion with deleteLater(), so m_navigator can still be used on
    // the next line.
    close();
    m_navigator.exit();
}

// The parent widget owns the button; the members that keep the pointer must not delete it.
QPushButton* StartWindow::button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(buttonFont());
    return b;
}

// Owned by the menu it is added to and deleted with it.
QAction* StartWindow::action(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    return a;
}

} // namespace shell
