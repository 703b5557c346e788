// The windows of braxo, torvek and pado's start, written the plain Qt way: the references that
// their start-up is held against. An editor: the same menus, a status bar with two messages, and
// in one grid a list box per setting and panel, each filled with its own entries, two track boxes
// of the whole catalogue, two file boxes of five files, the labels, ten buttons and the car
// picture. The start window (PADO_QTWAY_START): its menus, banner, three buttons and a line with a
// link for each game not found. Built with PADO_QTWAY_GAME naming the game's namespace.
#include "bench/untilidle.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#ifndef PADO_QTWAY_START
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#endif

namespace {

// Builds one window from stock Qt widgets, shows it and hands over to runUntilIdle, which ends the
// program once the event loop has run dry. The preprocessor picks one of two sets of addMenus,
// central and sizeTwips with the same signatures, so main hardly differs between them. For an
// editor, the game's tables drive the layout: central turns each setting's value list into texts,
// and addTop, addTyres and addLower place widgets in one shared grid, so their row and column
// numbers must agree. No signal is connected: menus and buttons are there to be built and painted.
struct Item
{
    const char* caption; // nullptr: a separator
    QKeySequence key = {};
};

void addMenu(QMenuBar* bar, const char* title, std::initializer_list<Item> items)
{
    QMenu* menu = bar->addMenu(QLatin1String(title));
    for (const Item& item : items) {
        // An empty {} in the lists below leaves the caption null, and so becomes a separator.
        if (!item.caption) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QLatin1String(item.caption));
        // Most entries carry no key; the default empty sequence means the action gets no shortcut.
        if (!item.key.isEmpty())
            action->setShortcut(item.key);
    }
}

// A null family keeps the application's default one and changes only size and weight.
QFont boldFont(const char* family, qreal points)
{
    QFont font;
    if (family)
        font.setFamily(QLatin1String(family));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

#ifdef PADO_QTWAY_START

void addMenus(QMainWindow& window)
{
    addMenu(window.menuBar(), "&File",
            {{"&Torvek"}, {}, {"&Braxo"}, {}, {"&Game Folders..."}, {}, {"E&xit"}});
    addMenu(window.menuBar(), "&Help", {{"&Pado Help"}, {"&About"}});
}

QWidget* central(QWidget* parent)
{
    auto* area = new QWidget(parent);
    auto* column = new QVBoxLayout(area);
    auto* banner = new QLabel(area);
    banner->setPixmap(QPixmap(QStringLiteral(":/images/banner.png")));
    column->addWidget(banner, 0, Qt::AlignHCenter);
    const QFont font = boldFont("Arial", 14.25);
    for (const char* caption : {"&IndyCar Racing II Editor", "&NASCAR Racing Editor", "E&xit"}) {
        auto* button = new QPushButton(QLatin1String(caption), area);
        button->setFont(font);
        button->setMinimumSize(393, 73);
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    // The stretch takes the spare height, which keeps the banner and buttons together at the top.
    column->addStretch();
    for (const char* exe : {"INDYCAR.EXE", "NASCAR.EXE"}) {
        auto* line = new QLabel(QStringLiteral("%1 was not found: choose its folder in "
                                               "<a href=\"#folders\">Game Folders...</a>")
                                    .arg(QLatin1String(exe)),
                                area);
        line->setWordWrap(true);
        // Hidden, the line takes no room in the column, but the cost of making it is still paid.
        line->hide();
        column->addWidget(line);
    }
    return area;
}

QSize sizeTwips()
{
    return {9480, 6510};
}

#else

using Game = setup::Game;
// Bound during static initialisation, before main makes the QApplication, so game() must work
// without one.
const Game& game = PADO_QTWAY_GAME::game();

// K::Save, K::Print, K::Undo and K::Redo are standard keys whose sequence depends on the platform;
// the other shortcuts are spelt out and stay the same everywhere.
void addMenus(QMainWindow& window)
{
    using K = QKeySequence;
    addMenu(window.menuBar(), "&File",
            {{"&Open Setup into Panel 1...", K(Qt::CTRL | Qt::Key_O)},
             {"O&pen Setup into Panel 2...", K(Qt::CTRL | Qt::ALT | Qt::Key_O)},
             {},
             {"&Save File 1", K::Save},
             {"Sa&ve File 2", K(Qt::CTRL | Qt::ALT | Qt::Key_S)},
             {"Save File 1 &As", K(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
             {"Sav&e File 2 As"},
             {"Save 1 to Tracks..."},
             {"Save 2 to Tracks..."},
             {},
             {"Print &Comparison", K(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
             {"P&rint File 1", K::Print},
             {"Pri&nt File 2", K(Qt::CTRL | Qt::ALT | Qt::Key_P)},
             {"Export File 1..."},
             {"Export File 2..."},
             {"Export Comparison..."},
             {},
             {"Garage...", K(QStringLiteral("Ctrl+G"))},
             {"&Game Folders..."},
             {},
             {"E&xit"}});
    addMenu(window.menuBar(), "&Edit",
            {{"&Undo", K::Undo},
             {"&Redo", K::Redo},
             {},
             {"Copy Panel &1 to Panel 2"},
             {"Copy Panel &2 to Panel 1"},
             {},
             {"Copy Setup 1 as Text"},
             {"Copy Setup 2 as Text"},
             {"Paste Setup into Panel 1"},
             {"Paste Setup into Panel 2"}});
    addMenu(window.menuBar(), "&Help", {{game.names.helpCaption}, {"&About"}});
}

QComboBox* box(QWidget* parent, const QStringList& entries, int panel)
{
    auto* b = new QComboBox(parent);
    b->addItems(entries);
    QPalette palette = b->palette();
    const QColor colour = panel == 1 ? QColor(0, 0, 192) : QColor(192, 0, 0);
    // Both roles are set because styles differ in which one they use for a list box's text.
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    b->setPalette(palette);
    return b;
}

QLabel* label(QWidget* parent, const char* text)
{
    auto* l = new QLabel(QLatin1String(text), parent);
    l->setFont(boldFont("Arial", 9.75));
    return l;
}

// Rows 0 to 2: the track and file boxes, the picture and the commands, two of them hidden.
void addTop(QGridLayout* grid, QWidget* area)
{
    QStringList tracks;
    // Before "::" only namespaces and types are looked up, so tracks:: still means the namespace
    // although a local list has the same name.
    for (const tracks::TrackEntry& track : game.catalogue)
        tracks << QLatin1String(track.displayName);
    const QStringList files{QStringLiteral("QUALIFY.STG"), QStringLiteral("RACE.STG"),
                            QStringLiteral("RACE2.STG"), QStringLiteral("TEST.STG"),
                            QStringLiteral("WET.STG")};
    // Panel p stands in row p - 1: tracks in columns 0 to 4, files in 9 and 10, which leaves 5 to
    // 8 over both rows for the picture.
    for (int p = 1; p <= 2; ++p) {
        grid->addWidget(box(area, tracks, p), p - 1, 0, 1, 5);
        grid->addWidget(box(area, files, p), p - 1, 9, 1, 2);
    }
    auto* picture = new QLabel(area);
    picture->setPixmap(
        QPixmap(QStringLiteral(":/images/%1.png").arg(QLatin1String(game.info.key))));
    grid->addWidget(picture, 0, 5, 2, 4);
    const char* captions[] = {"To &Main Menu", game.names.toOtherCaption, "Print &Comparison",
                              "E&xit"};
    for (int c = 0; c < 4; ++c) {
        auto* button = new QPushButton(QLatin1String(captions[c]), area);
        // The first two captions, which lead to other windows, are made but hidden.
        button->setVisible(c >= 2);
        // Captions 2 and 3 land in columns 5 and 8 (3 * 2 - 1 and 3 * 3 - 1). The hidden two share
        // column 0, where they cannot be seen to overlap.
        grid->addWidget(button, 2, c < 2 ? 0 : 3 * c - 1, 1, 2);
    }
}

// Rows 3 to 7: the tyres, a row a wheel, a pair of columns a setting.
void addTyres(QGridLayout* grid, QWidget* area, const std::vector<QStringList>& entries)
{
    // Heading c spans the boxes of both panels: heading 0 covers columns 1 and 2, heading 3 covers
    // 7 and 8.
    for (int c = 0; c < 4; ++c)
        grid->addWidget(label(area, game.names.tyreHeadings[c]), 3, 1 + 2 * c, 1, 2);
    for (int w = 0; w < 4; ++w) {
        // The order must match place.row of the tyre settings, since boxes are placed by that
        // number and not by wheel name.
        const char* wheels[] = {"Right Front:", "Right Rear:", "Left Rear:", "Left Front:"};
        grid->addWidget(label(area, wheels[w]), 4 + w, 0);
    }
    // Optional, null for a game without it; it sits at the bottom of the third wheel's row, under
    // the third heading.
    if (game.names.lfCamberLabel)
        grid->addWidget(label(area, game.names.lfCamberLabel), 6, 5, 1, 2, Qt::AlignBottom);
    for (std::size_t i = 0; i < game.settings.size(); ++i) {
        const setup::Place& at = game.settings[i].place;
        // The block test in the loop condition makes the loop run zero times for settings outside
        // the tyres. A setting at row 2, column 3 gets its boxes in grid row 6, columns 7 and 8.
        for (int p = 1; at.block == setup::Block::Tyres && p <= 2; ++p)
            grid->addWidget(box(area, entries[i], p), 4 + at.row, 2 * at.column + p);
    }
}

// Rows 8 on: three groups of label and pair, the panel buttons in the middle.
void addLower(QGridLayout* grid, QWidget* area, const std::vector<QStringList>& entries)
{
    for (std::size_t i = 0; i < game.settings.size(); ++i) {
        const setup::Setting& s = game.settings[i];
        if (s.place.block != setup::Block::Lower)
            continue;
        // Each group starts four columns after the last: group 1 has its label in column 4 and its
        // boxes in 5 and 6.
        const int column = 4 * s.place.column;
        grid->addWidget(label(area, s.label), 8 + s.place.row, column);
        for (int p = 1; p <= 2; ++p)
            grid->addWidget(box(area, entries[i], p), 8 + s.place.row, column + p);
    }
    const char* captions[] = {"&Save 1",    "Sa&ve 2",  "Save 1 &As",
                              "Sav&e 2 As", "P&rint 1", "Pri&nt 2"};
    for (int b = 0; b < 6; ++b) {
        // The captions go in pairs, panel 1 on the left: b = 5 gives the third button row (5 / 2 =
        // 2) and column 6 (5 % 2 * 2 + 4).
        grid->addWidget(new QPushButton(QLatin1String(captions[b]), area),
                        8 + game.names.firstButtonRow + b / 2, 4 + b % 2 * 2, 1, 2);
    }
}

QWidget* central(QWidget* parent)
{
    auto* area = new QWidget(parent);
    // Children without a font of their own inherit this one, so the list boxes and buttons need no
    // call each.
    area->setFont(boldFont(nullptr, 9.75));
    auto* grid = new QGridLayout(area);
    std::vector<QStringList> entries;
    // One list per setting, at the same index as in game.settings; addTyres and addLower rely on
    // that, and both panels' boxes are filled from the same list.
    for (const setup::Setting& s : game.settings)
        entries.push_back(setup::ValueList(s.list).texts());
    addTop(grid, area);
    addTyres(grid, area, entries);
    addLower(grid, area, entries);
    return area;
}

QSize sizeTwips()
{
    return {game.widthTwips, game.heightTwips};
}

#endif

} // namespace

int main(int argc, char* argv[])
{
    // Must come before any widget, and being declared first it is also destroyed after the window.
    QApplication application(argc, argv);
    QMainWindow window;
    addMenus(window);
    window.setCentralWidget(central(&window));
#ifndef PADO_QTWAY_START
    // The stretch of 1 gives this label the spare width; the permanent one stays at the right. The
    // status bar takes ownership of both.
    window.statusBar()->addWidget(new QLabel(QStringLiteral("No differences")), 1);
    window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("no unsaved changes")));
#endif
    // A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel: 9480 by 6510 becomes 632 by 434.
    // Sized before show, so that the first layout already has its final size.
    window.resize(sizeTwips() * (window.logicalDpiY() / 1440.0));
    window.show();
    return bench::runUntilIdle(application);
}
