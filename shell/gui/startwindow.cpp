/*
 * Builds the start window from the program's list of games: each game gets a button, a File menu
 * item and a line for when it is not found. The constructor lays these out, sets up help and the
 * folder listener, and ends with load(), which reads the INI file, hands the folders to the
 * navigator and calls showGames(). That step looks for the executables and runs again when the
 * navigator reports new folders, without reading the INI file anew. m_games and m_notFound share
 * their index with m_program.games, so buildLayout() has to fill both before showGames() walks
 * them.
 */
#include "shell/gui/startwindow.h"

#include "images/pictures.h"
#include "platform/gui/buttonpress.h"
#include "platform/gui/helpviewer.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/statusline.h"
#include "platform/gui/windowplace.h"
#include "platform/version.h"
#include "shell/gamepaths.h"
#include "shell/gui/gamefoldersdialog.h"
#include "shell/navigator.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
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
// In pixels, unlike the twips above: it goes to setFixedSize() without passing through px().
constexpr QSize BannerSize(580, 90);

QFont buttonFont()
{
    // Arial where it is installed, else the default sans-serif.
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(14.25);
    f.setBold(true);
    return f;
}

} // namespace

// Navigator and program are held by reference, so both must outlive the window.
StartWindow::StartWindow(Navigator& navigator, const Program& program, QString programFolder,
                         QString helpDocument, QWidget* parent)
    : QMainWindow(parent), m_navigator(navigator), m_program(program),
      m_programFolder(std::move(programFolder)), m_helpDocument(std::move(helpDocument))
{
    setObjectName(QStringLiteral("frmPADO"));
    setWindowTitle(QStringLiteral("Pado - " PADO_VERSION));
    // close() then deletes the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    buildMenus();
    // Needs the buttons buildLayout() made; index i stands for the same game in both lists.
    for (std::size_t i = 0; i < m_games.size(); ++i)
        platform::setHelpTopic(m_games[i], m_program.games[i]->start.helpTopic);
    platform::installContextHelp(this, m_helpDocument);
    platform::pressButtonsWithEnter(this);
    // The navigator keeps the receiver in a QPointer and skips it once destroyed, so the captured
    // this needs no unregistering. setGameFolders() does not call listeners, which is why load()
    // calls showGames() itself.
    m_navigator.whenFoldersChange(this, [this] { showGames(); });
    load();
}

void StartWindow::buildLayout()
{
    // A twip is 1/1440 inch: at 96 dots an inch, 15 twips are a pixel and the side margin of 360
    // twips is 24 pixels.
    const auto px = [this](int twips) { return platform::twipsToPixels(this, twips); };

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(px(MarginTwips), px(TopTwips), px(MarginTwips), px(TopTwips));
    // The gaps come from addSpacing() alone; the style's own spacing would be added to each of
    // them otherwise.
    layout->setSpacing(0);

    auto* banner = new QLabel(central);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setPixmap(images::picture(QStringLiteral(":/images/banner.png")));
    banner->setFixedSize(BannerSize);
    banner->setAccessibleName(QStringLiteral("Pado"));
    layout->addWidget(banner, 0, Qt::AlignHCenter);
    layout->addSpacing(px(BannerGapTwips));

    const QSize size(px(ButtonWidthTwips), px(ButtonHeightTwips));
    // Creation order is also the tab order: the games in the program's order, then Exit, then the
    // links in the lines below.
    for (const setup::GameInfo* game : m_program.games) {
        QPushButton* b = button(central, game->start.button, QLatin1String(game->start.caption));
        b->setMinimumSize(size);
        layout->addWidget(b, 0, Qt::AlignHCenter);
        layout->addSpacing(px(ButtonGapTwips));
        // The lambda copies the game pointer, as the loop variable is gone by the time of the
        // click. moveTo() is given this window to destroy, whereas the menu item of the same game
        // uses show(), which leaves it open.
        connect(b, &QPushButton::clicked, this,
                [this, game] { m_navigator.moveTo(Window::editor(game->key), this); });
        m_games.push_back(b);
    }
    m_exit = button(central, "cmdExit", QStringLiteral("E&xit"));
    m_exit->setMinimumSize(size.width(), px(ExitHeightTwips));
    layout->addWidget(m_exit, 0, Qt::AlignHCenter);
    // The stretch takes the spare height and pushes the lines to the bottom edge; the fixed
    // spacing after it keeps a gap under Exit even when the stretch has shrunk to nothing.
    layout->addStretch();
    layout->addSpacing(px(ButtonGapTwips));
    addNotFoundLines(central, layout);
    setCentralWidget(central);
    connect(m_exit, &QPushButton::clicked, this, &StartWindow::exitProgram);
}

// A line of its own for each game not found, with a link to the Game Folders dialog.
void StartWindow::addNotFoundLines(QWidget* central, QVBoxLayout* layout)
{
    for (const setup::GameInfo* game : m_program.games) {
        auto* line = new QLabel(central);
        line->setObjectName(QStringLiteral("lblNotFound") + QLatin1String(game->objectSuffix));
        line->setWordWrap(true);
        line->setAlignment(Qt::AlignHCenter);
        line->setTextFormat(Qt::RichText);
        line->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // A hidden label takes no room in the layout; showGames() decides which lines appear.
        line->hide();
        layout->addWidget(line);
        // The link's target is not looked at, so the href in the text serves only to make the
        // words a link.
        connect(line, &QLabel::linkActivated, this,
                [this] { chooseGameFolders(this, m_navigator); });
        m_notFound.push_back(line);
    }
}

void StartWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // Counts on through the whole menu to keep the object names distinct: with two games, mnuSep1
    // and mnuSep2 follow the game items and mnuSep3 stands before Exit.
    int separators = 0;
    for (const setup::GameInfo* game : m_program.games) {
        connect(action(file, game->start.item, QLatin1String(game->start.itemCaption)),
                &QAction::triggered, this,
                [this, game] { m_navigator.show(Window::editor(game->key)); });
        file->addSeparator()->setObjectName(QStringLiteral("mnuSep%1").arg(++separators));
    }
    connect(action(file, "mnuGameFolders", QStringLiteral("&Game Folders...")), &QAction::triggered,
            this, [this] { chooseGameFolders(this, m_navigator); });
    file->addSeparator()->setObjectName(QStringLiteral("mnuSep%1").arg(++separators));
    QAction* exit = action(file, "mnuExit", QStringLiteral("E&xit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &StartWindow::exitProgram);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(action(help, "mnuPadoHelp", QStringLiteral("&Pado Help")), &QAction::triggered, this,
            [this] { platform::message(this, QStringLiteral("Pado Help"), m_program.startHelp); });
    connect(action(help, "mnuHelpAbout", QStringLiteral("&About")), &QAction::triggered, this,
            [this] { platform::message(this, QStringLiteral("Pado"), m_program.about); });
}

void StartWindow::load()
{
    const GameFolders folders = readPathFromIni(m_program, m_programFolder);
    // Has to come before showGames(), which takes both the folders and the INI path from the
    // navigator. The navigator keeps the program's address, not a copy.
    m_navigator.setGameFolders(&m_program, folders.iniPath, folders.folders);
    // Kept in a member because showGames() also runs later, when the result of the reading is
    // gone.
    m_iniProblem = folders.problem;
    platform::showProblem(this, folders.problem);
    showGames();
    centre(); // sized with the lines of the games not found and the status line
}

void StartWindow::showGames()
{
    const QString ini = QDir::toNativeSeparators(m_navigator.iniPath());
    for (std::size_t i = 0; i < m_games.size(); ++i) {
        const setup::GameInfo& game = *m_program.games[i];
        QPushButton* button = m_games[i];
        // Asked anew on each run, so a folder just chosen counts at once. A game without an entry
        // yields an empty string, shown as "(no folder)".
        const QString gameFolder = m_navigator.gameFolder(game.key);
        const QString folder = gameFolder.isEmpty() ? QStringLiteral("(no folder)")
                                                    : QDir::toNativeSeparators(gameFolder);
        const bool found = searchExe(gameFolder, QLatin1String(game.exeName));
        button->setEnabled(found);
        m_notFound[i]->setVisible(!found);
        if (found) {
            button->setToolTip(QStringLiteral("Opens the %1 editor on the game in %2.")
                                   .arg(QLatin1String(game.name), folder));
            continue;
        }
        // The label is rich text, so the folder is escaped: an & or < in its name would otherwise
        // be read as markup. All values go into one arg() call, which leaves a "%1" inside a
        // folder name alone; chained calls would replace it.
        m_notFound[i]->setText(QStringLiteral("%1 was not found in %2: choose the %3 folder in "
                                              "<a href=\"#game-folders\">Game Folders...</a>")
                                   .arg(QLatin1String(game.exeName), folder.toHtmlEscaped(),
                                        QLatin1String(game.name)));
        // Markers go by number, not by place: %6, the game's name, stands third in the text but is
        // the sixth argument.
        QString why = QStringLiteral("%1 was not found in %2.\nChoose the %6 folder in File > "
                                     "Game Folders, or set %3 in section [%4] of %5 and start "
                                     "Pado again.")
                          .arg(QLatin1String(game.exeName), folder, QLatin1String(game.iniKey),
                               QLatin1String(IniSection), ini, QLatin1String(game.name));
        if (!m_iniProblem.isEmpty())
            why += u'\n' + m_iniProblem;
        // Qt shows tooltips on disabled widgets too, so the greyed button can still give its
        // reason.
        button->setToolTip(why);
    }
}

void StartWindow::centre()
{
    platform::sizeAndCentre(this, WidthTwips, HeightTwips);
}

void StartWindow::exitProgram()
{
    // Asked before anything closes: when the user keeps a window with unsaved work, this one stays
    // as well.
    if (!m_navigator.mayExit())
        return;
    // Deletion on close goes through deleteLater(), so the object still exists for the exit() call
    // that follows.
    close();
    m_navigator.exit();
}

QPushButton* StartWindow::button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(buttonFont());
    return b;
}

// The menu owns the action, so callers do not delete the pointer they get.
QAction* StartWindow::action(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    return a;
}

} // namespace shell
