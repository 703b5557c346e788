/*
 * Compares the gears of the editor's two panels in a chart, a table and notes. A panel's change
 * reaches readEditor(), which sets the track's top speed and then the ratios and file names; these
 * and edits of the top speed lead to refresh(). That reckons the figures once, from the stored
 * ratios and the text of the top speed box, and hands the same result to chart, table and notes,
 * so the three agree. While the window is hidden a change only marks it stale, and the panels are
 * read when it shows again.
 */
#include "editor/gearingwindow.h"

#include "editor/editorwindow.h"
#include "editor/gearingchart.h"
#include "editor/panel.h"
#include "editor/printing.h"
#include "editor/windowstyle.h"
#include "platform/filekind.h"
#include "platform/filepath.h"
#include "platform/gui/buttonpress.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/helpviewer.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/windowplace.h"
#include "platform/savefile.h"
#include "setup/valuelist.h"
#include "shell/gamepaths.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace editor {
namespace {

// The table's columns: each figure for panel 1, panel 2 and their difference.
enum Figure
{
    // The names and tips in fillHeaders() follow this order. A cell's column is figure times
    // ColumnsPerFigure plus 0, 1 or 2: panel 2's speed is in column 1 * 3 + 1 = 4.
    RatioColumns,
    SpeedColumns,
    AfterShiftColumns,
    GapColumns,
    FigureCount
};
constexpr int ColumnsPerFigure = 3; // panel 1, panel 2, panel 2 less panel 1
constexpr int MostMph = 999;

// A figure in tenths, or a ratio in units of its last decimal, as the table writes it; a
// difference has its sign.
QString figureText(const setup::Tenths& figure, int decimals, bool signed_)
{
    // A missing figure leaves its cell empty, which keeps it apart from a real zero.
    if (!figure)
        return {};
    const QString text = setup::patternText(*figure, decimals, 1);
    return signed_ && *figure > 0 ? u'+' + text : text;
}

setup::Tenths figureOf(const setup::GearFigures& g, int figure)
{
    switch (figure) {
    case RatioColumns:
        return g.ratio;
    case SpeedColumns:
        return g.speed;
    case AfterShiftColumns:
        return g.afterShift;
    // The gap falls under default, so each path of the function returns a figure.
    default:
        return g.gap;
    }
}

bool noSetup(const std::vector<setup::Ratio>& ratios)
{
    // Also true for an empty list; one gear with a ratio is enough to count as a setup.
    return std::ranges::none_of(ratios, [](const setup::Ratio& r) { return r.has_value(); });
}

// Writes the picture as a PNG file at `path`, which may not be a pipe or a device.
platform::Status writePicture(const QImage& picture, const QString& path)
{
    // The kind of the target is checked before any work, and its status goes back to the caller
    // unchanged.
    if (platform::Status kind = platform::regularOrMissing(path); !kind.ok())
        return kind;
    // The PNG is made whole in memory first, so a picture that cannot be encoded leaves a file
    // already at `path` untouched.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return platform::Status::failure(QStringLiteral("the picture could not be made"));
    return platform::replaceFile(path, png);
}

} // namespace

// The editor is the Qt parent, so it deletes this window and showFor() can find it among its
// children; Qt::Window still makes it a window of its own.
GearingWindow::GearingWindow(EditorWindow& editor, TopSpeeds topSpeeds)
    : QMainWindow(&editor, Qt::Window), m_editor(editor), m_game(editor.game()),
      m_topSpeeds(std::move(topSpeeds))
{
    setObjectName(QStringLiteral("frmGearing"));
    setWindowTitle(QStringLiteral("Gearing - %1").arg(QLatin1String(m_game.info.name)));
    setWindowIcon(editor.windowIcon());
    // Closing the editor closes its gearing window, which alone keeps nothing running.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Made before the menus and the button row, which share these actions.
    const Actions actions = createActions();
    buildMenus(actions);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildTopSpeedRow());
    m_chart = new GearingChart(central);
    m_chart->setObjectName(QStringLiteral("picGearing"));
    layout->addWidget(m_chart, 1);
    // refresh() takes the table as the sign that it may run, so the chart it also fills must be
    // made before this.
    buildTable();
    layout->addWidget(m_table);
    m_notes = new QLabel(central);
    m_notes->setObjectName(QStringLiteral("lblGearingNotes"));
    m_notes->setWordWrap(true);
    layout->addWidget(m_notes);
    layout->addWidget(buildButtonRow(actions));
    setCentralWidget(central);
    platform::setHelpTopic(this, setup::GearingHelpTopic);
    platform::installContextHelp(this, editor.helpDocument());
    platform::pressButtonsWithEnter(this);
    // Both panels lead to the same slot, which reads the two together, as the differences need
    // both.
    for (int p = 1; p <= 2; ++p)
        connect(&editor.panel(p), &Panel::changed, this, &GearingWindow::followEditor);
    platform::fitAndCentre(this, QSize(1100, 760));
}

GearingWindow::~GearingWindow() = default;

namespace {

QString topSpeedKey(const QString& game, const QString& track)
{
    // Only the folder's own name in lower case goes into the key, so a different spelling in
    // capitals or a moved game finds the same entry. Tracks whose folders share a name share a
    // speed. `track` must not end in a slash, or fileName() is empty.
    return QStringLiteral("TopSpeeds/%1/%2").arg(game, QFileInfo(track).fileName().toLower());
}

} // namespace

TopSpeeds TopSpeeds::inProgramSettings()
{
    // QSettings cannot be copied, so the functions hold this maker and open the settings anew for
    // each read or write. The application's name is therefore read at the time of use, not when
    // the TopSpeeds is made.
    const auto settings = [] {
        return shell::programSettings(QCoreApplication::applicationName());
    };
    // A missing entry, one that is no number, and one of zero or less all read as no top speed.
    return {[settings](const QString& game, const QString& track) -> std::optional<int> {
                bool ok = false;
                const int mph = settings().value(topSpeedKey(game, track)).toInt(&ok);
                return ok && mph > 0 ? std::optional(mph) : std::nullopt;
            },
            [settings](const QString& game, const QString& track, std::optional<int> mph) {
                // No speed removes the entry rather than storing a zero, so the settings hold no
                // line for a track whose box was cleared.
                QSettings kept = settings();
                if (mph)
                    kept.setValue(topSpeedKey(game, track), *mph);
                else
                    kept.remove(topSpeedKey(game, track));
            }};
}

GearingWindow* GearingWindow::showFor(EditorWindow& editor, TopSpeeds topSpeeds)
{
    // The editor's direct children serve as the record of the window, so there is at most one made
    // here per editor and no pointer to keep in step. When one is found, `topSpeeds` is not used.
    auto* window = editor.findChild<GearingWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new GearingWindow(editor, std::move(topSpeeds));
    platform::bringToFront(window);
    return window;
}

GearingWindow::Actions GearingWindow::createActions()
{
    // Each action is a child of the window, which deletes it, and carries an object name by which
    // it can be found.
    auto action = [this](const char* name, const QString& text, auto run) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    const Actions a{
        .copy = action("mnuGearingCopy", QStringLiteral("&Copy"), [this] { copy(); }),
        .savePicture = action("mnuGearingSavePicture", QStringLiteral("&Save Picture..."),
                              [this] { savePicture(); }),
        .close = action("mnuGearingClose", QStringLiteral("C&lose"), [this] { close(); })};
    a.copy->setShortcut(QKeySequence::Copy);
    a.savePicture->setShortcut(QKeySequence::Save);
    // Escape closes too, as it would a dialog; a QMainWindow does not do this by itself.
    a.close->setShortcuts({QKeySequence(QKeySequence::Close), QKeySequence(Qt::Key_Escape)});
    return a;
}

void GearingWindow::buildMenus(const Actions& actions)
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuGearingFile"));
    file->addAction(actions.savePicture);
    file->addSeparator();
    file->addAction(actions.close);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuGearingEdit"));
    edit->addAction(actions.copy);
}

QWidget* GearingWindow::buildTopSpeedRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_topSpeedLabel = new QLabel(row);
    m_topSpeed = new QLineEdit(row);
    m_topSpeed->setObjectName(QStringLiteral("txtTopSpeed"));
    // The validator still lets unfinished input such as an empty box or "0" stand while typing, so
    // topSpeed() checks the range again.
    m_topSpeed->setValidator(new QIntValidator(1, MostMph, m_topSpeed));
    m_topSpeed->setMaxLength(3);
    m_topSpeed->setFixedWidth(m_topSpeed->fontMetrics().horizontalAdvance(u'0') * 6 + 16);
    m_topSpeedLabel->setBuddy(m_topSpeed);
    auto* hint =
        new QLabel(QStringLiteral("top gear's speed at the limit; empty for per cent"), row);
    layout->addWidget(m_topSpeedLabel);
    layout->addWidget(m_topSpeed);
    layout->addWidget(hint);
    layout->addStretch(1);
    // textEdited comes from the user's typing and not from setText(), so the speed that setTrack()
    // puts in the box is not written back as an edit.
    connect(m_topSpeed, &QLineEdit::textEdited, this, &GearingWindow::topSpeedEdited);
    // Gives the label and tooltip their texts for no track. The folder is still empty, so it
    // returns before it touches the table, which is not yet made.
    setTrack({}, {});
    return row;
}

QWidget* GearingWindow::buildButtonRow(const Actions& actions)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    const std::pair<const char*, QAction*> buttons[] = {{"cmdGearingCopy", actions.copy},
                                                        {"cmdSavePicture", actions.savePicture},
                                                        {"cmdGearingClose", actions.close}};
    for (const auto& [name, action] : buttons) {
        auto* button = new QPushButton(action->text(), row);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        // The click triggers the action itself, so button, menu entry and shortcut run the same
        // code.
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        layout->addWidget(button);
    }
    return row;
}

void GearingWindow::buildTable()
{
    // The game decides the number of rows, and the window keeps its game for life, so the rows and
    // their names are set once.
    const int gears = int(setup::gearSettings(m_game).size());
    m_table = new QTableWidget(gears, FigureCount * ColumnsPerFigure, this);
    m_table->setObjectName(QStringLiteral("tblGearing"));
    m_table->setAccessibleName(QStringLiteral("Gear figures"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    QStringList names;
    for (int n = 0; n < gears; ++n)
        names << setup::gearName(m_game, n);
    m_table->setVerticalHeaderLabels(names);
    // Rows of the text's height, fixed: a figure changed measures no row again.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Each cell gets its item here, once. fillRow() and tableText() use the items without a test
    // for null, and later changes only alter them.
    for (int n = 0; n < gears; ++n) {
        for (int c = 0; c < m_table->columnCount(); ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(n, c, item);
        }
    }
}

void GearingWindow::followEditor()
{
    if (isVisible())
        readEditor();
    else
        m_stale = true; // read once it shows again
}

void GearingWindow::readEditor()
{
    m_stale = false;
    const Panel& one = m_editor.panel(1);
    const Panel& two = m_editor.panel(2);
    // The top speed of panel 1's track, or of panel 2's when panel 1 shows none.
    const Panel& tracked =
        one.shownTrackFolder().isEmpty() && !two.shownTrackFolder().isEmpty() ? two : one;
    const QString folder = tracked.shownTrackFolder();
    // The top speed goes first, so that showPanels() reckons the new ratios with the right one.
    // When the track and the ratios both change, the figures are refreshed twice, and the second
    // time is the one that counts.
    setTrack(folder, folder.isEmpty() ? QString() : tracked.trackBox()->currentText());
    showPanels(one.document(), two.document());
}

bool GearingWindow::event(QEvent* event)
{
    // The base class handles the event first and its answer is returned; what follows only adds to
    // it.
    const bool handled = QMainWindow::event(event);
    // Shown again, it reads what the panels show now; on a new desktop theme the panels'
    // colours in the table follow it.
    if (event->type() == QEvent::Show && m_stale)
        readEditor();
    else if (event->type() == QEvent::PaletteChange && m_table)
        refresh();
    return handled;
}

void GearingWindow::setTrack(const QString& folder, const QString& name)
{
    // The label and tooltip are set even when the folder is unchanged, as the name shown for it
    // may differ.
    m_topSpeedLabel->setText(name.isEmpty() ? QStringLiteral("&Top speed (mph):")
                                            : QStringLiteral("&Top speed at %1 (mph):").arg(name));
    m_topSpeed->setToolTip(folder.isEmpty() ? QStringLiteral("Not remembered: the setup lies "
                                                             "outside the game's tracks.")
                                            : QStringLiteral("Remembered for %1.").arg(name));
    // The same folder again leaves the box alone, so a change in a panel does not replace what is
    // being typed.
    if (folder == m_trackFolder)
        return;
    m_trackFolder = folder;
    // A setup outside the tracks starts with an empty box. Otherwise the speed comes from the
    // reader when there is one, else from m_kept, which lasts as long as this window.
    std::optional<int> mph;
    if (folder.isEmpty())
        mph = std::nullopt;
    else if (m_topSpeeds.read)
        mph = m_topSpeeds.read(QLatin1String(m_game.info.key), folder);
    else if (const auto kept = m_kept.find(folder); kept != m_kept.end())
        mph = kept->second;
    m_topSpeed->setText(mph ? QString::number(*mph) : QString());
    refresh();
}

std::optional<int> GearingWindow::topSpeed() const
{
    // An empty box, a zero or a number above MostMph gives no speed, and the figures are then in
    // per cent.
    bool ok = false;
    const int mph = m_topSpeed->text().toInt(&ok);
    return ok && mph > 0 && mph <= MostMph ? std::optional<int>(mph) : std::nullopt;
}

void GearingWindow::topSpeedEdited()
{
    const std::optional<int> mph = topSpeed();
    // Runs at each keystroke, so typing 185 stores 1, then 18, then 185, and clearing the box
    // removes the entry. Without a track folder the speed still counts for the figures but is
    // stored nowhere.
    if (!m_trackFolder.isEmpty()) {
        if (m_topSpeeds.write)
            m_topSpeeds.write(QLatin1String(m_game.info.key), m_trackFolder, mph);
        else if (mph)
            m_kept[m_trackFolder] = *mph;
        else
            m_kept.erase(m_trackFolder);
    }
    refresh();
}

void GearingWindow::showPanels(const setup::SetupDocument& one, const setup::SetupDocument& two)
{
    const setup::SetupDocument* panels[] = {&one, &two};
    std::array<std::vector<setup::Ratio>, 2> ratios;
    std::array<QString, 2> files;
    for (int p = 0; p < 2; ++p) {
        // An empty name stands for a panel with no gear ratio, and the chart and notes test for
        // just that. A setup with ratios but no path is named "no file", so it is not mistaken for
        // an empty panel.
        ratios[p] = setup::gearRatios(*panels[p]);
        const QString& file = panels[p]->currentFile();
        files[p] = noSetup(ratios[p]) ? QString()
                   : file.isEmpty()   ? QStringLiteral("no file")
                                      : platform::shownPath(QFileInfo(file).fileName());
    }
    // A pick of another setting changes nothing here.
    if (ratios == m_ratios && files == m_files && m_table->horizontalHeaderItem(0))
        return;
    // Also reached with nothing changed while the table has no headers, so the first call fills
    // the window even when both panels are empty.
    m_ratios = std::move(ratios);
    m_files = std::move(files);
    refresh();
}

void GearingWindow::refresh()
{
    // Without a table the window is still being built and there is nothing to fill.
    if (!m_table)
        return;
    // An absent top speed is passed on as it is; the result tells through mph and reference which
    // unit the speeds have and which panel's top gear they rest on.
    const setup::Gearing g = setup::gearing(m_ratios[0], m_ratios[1], topSpeed());
    std::array<ChartPanel, 2> chart;
    for (int p = 0; p < 2; ++p) {
        chart[p].file = m_files[p];
        for (const setup::GearFigures& gear : g.panels[p])
            chart[p].speeds.push_back(gear.speed);
    }
    // With no top gear to reckon from, the axis names no unit. In per cent it names the panel
    // whose top gear is the 100.
    const QString axis =
        g.mph ? QStringLiteral("Road speed (mph)")
        : g.reference == 0
            ? QStringLiteral("Road speed")
            : QStringLiteral("Road speed (% of panel %1's top gear at the limit)").arg(g.reference);
    m_chart->setPanels(std::move(chart), axis);
    fillTable(g);
    fillNotes(g);
}

void GearingWindow::fillTable(const setup::Gearing& g)
{
    // New headers only for a new unit: each one lays the table out again.
    if (!m_table->horizontalHeaderItem(0) || g.mph != m_headersInMph) {
        // The order matters: the columns are sized from the new headers' texts, and the height
        // below is taken from the header after that.
        m_headersInMph = g.mph;
        fillHeaders(g);
        sizeColumns();
        // As high as its rows and a scroll bar, no more: the chart takes the rest. Fixed, so
        // that a figure changed lays out no more than its cell.
        m_table->setFixedHeight(
            m_table->horizontalHeader()->sizeHint().height() + m_table->verticalHeader()->length() +
            m_table->horizontalScrollBar()->sizeHint().height() + 2 * m_table->frameWidth());
    }
    for (int n = 0; n < m_table->rowCount(); ++n)
        fillRow(n, g);
}

void GearingWindow::fillHeaders(const setup::Gearing& g)
{
    const QString unit = g.mph ? QStringLiteral("(mph)") : QStringLiteral("(%)");
    // Each figure's name in two lines, the panel below it: the columns stay narrow.
    const std::pair<QString, QString> figures[FigureCount] = {
        {QStringLiteral("Ratio"), QString()},
        {QStringLiteral("Speed at"), QStringLiteral("limit ") + unit},
        {QStringLiteral("Engine after"), QStringLiteral("shift (%)")},
        {QStringLiteral("Gap to gear"), QStringLiteral("below ") + unit}};
    const QString tips[FigureCount] = {
        QStringLiteral("The gear's ratio, as its box shows it"),
        QStringLiteral("Road speed with the engine at its limit"),
        QStringLiteral("Engine speed just after the shift up into this gear: its ratio over the "
                       "ratio of the gear below"),
        QStringLiteral("Road speed at the limit gained over the gear below")};
    const QString whose[ColumnsPerFigure] = {QStringLiteral("Panel 1"), QStringLiteral("Panel 2"),
                                             QStringLiteral("Difference")};
    // The speed column of panel 1 reads "Speed at", "limit (mph)" and "Panel 1" on three lines,
    // and is kept as "Speed at limit (mph), Panel 1" for copying.
    for (int f = 0; f < FigureCount; ++f) {
        const auto& [first, second] = figures[f];
        for (int k = 0; k < ColumnsPerFigure; ++k) {
            auto* header = new QTableWidgetItem(
                (second.isEmpty() ? first : first + u'\n' + second) + u'\n' + whose[k]);
            // The copied table names a column in one line.
            header->setData(Qt::UserRole, (second.isEmpty() ? first : first + u' ' + second) +
                                              QStringLiteral(", ") + whose[k]);
            header->setToolTip(tips[f] + (k == 2 ? QStringLiteral(": panel 2's less panel 1's")
                                                 : QStringLiteral(", ") + whose[k].toLower()));
            // The table owns its header items and deletes the one replaced, so a change of unit
            // leaves none behind.
            m_table->setHorizontalHeaderItem(f * ColumnsPerFigure + k, header);
        }
    }
}

// Each column as wide as its header or the widest figure it may show, in bold: a figure changed
// then measures no column again.
void GearingWindow::sizeColumns()
{
    // Measured in bold because fillRow() sets a marked gear in bold, which may be wider than the
    // table's own font.
    QFont bold = m_table->font();
    bold.setBold(true);
    const int margin =
        m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table);
    // The sample text stands for the widest figure: a sign, four digits and a decimal. The margin
    // is added on both sides.
    const int widest =
        QFontMetrics(bold).horizontalAdvance(QStringLiteral("-0000.0")) + 2 * (margin + 1);
    for (int c = 0; c < m_table->columnCount(); ++c) {
        m_table->setColumnWidth(c,
                                std::max(m_table->horizontalHeader()->sectionSizeHint(c), widest));
    }
}

void GearingWindow::fillRow(int gear, const setup::Gearing& g)
{
    const int decimals = setup::ratioDecimals(m_game);
    // The first gear has none below it to compare with, so it gets no text and gear - 1 is never
    // asked for with 0.
    const QString problem =
        gear == 0 ? QString()
                  : QStringLiteral("%1 is not taller than %2")
                        .arg(setup::gearName(m_game, gear), setup::gearName(m_game, gear - 1));
    for (int k = 0; k < ColumnsPerFigure; ++k) {
        // k counts the columns within a figure: 0 and 1 are the panels, 2 is the difference.
        const std::vector<setup::GearFigures>& figures = k < 2 ? g.panels[k] : g.difference;
        // The rows come from the game's gears and the figures from the ratios, so the index is
        // checked; a row past the end of a list is left as it is.
        if (gear >= int(figures.size()))
            continue;
        const setup::GearFigures& shown = figures[gear];
        // The mark belongs to a panel's own gear and shows in all four of its figures; a
        // difference is never marked.
        const bool marked = k < 2 && shown.notTaller;
        for (int f = 0; f < FigureCount; ++f) {
            QTableWidgetItem* item = m_table->item(gear, f * ColumnsPerFigure + k);
            item->setText(figureText(figureOf(shown, f), f == RatioColumns ? decimals : 1, k == 2));
            // The difference gets an empty brush, which leaves it in the table's normal text
            // colour.
            item->setForeground(k < 2 ? QBrush(style::panelColour(k + 1, palette())) : QBrush());
            // Started afresh from the table's font each time, so the bold and underline go away
            // once the gear is in order again.
            QFont font = m_table->font();
            font.setBold(marked);
            font.setUnderline(marked);
            item->setFont(font);
            item->setToolTip(marked ? problem : QString());
            // The reason is also given to screen readers, for whom bold and underline say nothing.
            item->setData(Qt::AccessibleDescriptionRole, marked ? problem : QString());
        }
    }
}

void GearingWindow::fillNotes(const setup::Gearing& g)
{
    QStringList notes;
    for (int p = 0; p < 2; ++p) {
        // A panel without a setup gets this one note, and its gears are not checked for problems.
        if (m_files[p].isEmpty()) {
            notes << QStringLiteral("Panel %1 shows no setup.").arg(p + 1);
            continue;
        }
        for (const QString& problem : setup::gearProblems(m_game, g.panels[p]))
            notes << QStringLiteral("In panel %1, %2.").arg(p + 1).arg(problem);
    }
    // A reference of 0 means neither panel has a top gear ratio. With both panels empty the notes
    // above say enough; likewise, panel 2 as the reference is explained only when panel 1 shows a
    // setup.
    if (g.reference == 0 && !(m_files[0].isEmpty() && m_files[1].isEmpty()))
        notes << QStringLiteral("Neither panel has a top gear ratio, so there are no road speeds.");
    else if (g.reference == 2 && !m_files[0].isEmpty())
        notes << QStringLiteral("Panel 1 has no top gear ratio: road speeds are reckoned from "
                                "panel 2's top gear.");
    m_notes->setText(notes.join(u'\n'));
    // Hidden when empty, so that the layout gives its space to the chart.
    m_notes->setVisible(!notes.isEmpty());
}

QImage GearingWindow::picture() const
{
    return m_chart->picture();
}

QString GearingWindow::tableText() const
{
    QStringList lines;
    QStringList header{QStringLiteral("Gear")};
    // Taken from the one-line names, as the line breaks in the visible headers would split the
    // row. The headers must exist by now, which is so once refresh() has run.
    for (int c = 0; c < m_table->columnCount(); ++c)
        header << m_table->horizontalHeaderItem(c)->data(Qt::UserRole).toString();
    lines << header.join(u'\t');
    for (int n = 0; n < m_table->rowCount(); ++n) {
        QStringList row{m_table->verticalHeaderItem(n)->text()};
        for (int c = 0; c < m_table->columnCount(); ++c)
            row << m_table->item(n, c)->text();
        lines << row.join(u'\t');
    }
    // Files and notes follow the table after a blank line, which sets them apart from the rows. A
    // panel without a setup has no file line, but its note says so.
    QStringList after;
    for (int p = 0; p < 2; ++p) {
        if (!m_files[p].isEmpty())
            after << QStringLiteral("Panel %1: %2").arg(p + 1).arg(m_files[p]);
    }
    if (!m_notes->text().isEmpty())
        after << m_notes->text().split(u'\n');
    if (!after.isEmpty())
        lines << QString() << after;
    return lines.join(u'\n') + u'\n';
}

void GearingWindow::copy()
{
    // Picture and text go on the clipboard together, so an image editor can paste the chart and a
    // spreadsheet the tab-separated table. The clipboard takes ownership of the object.
    auto* data = new QMimeData;
    data->setImageData(picture());
    data->setText(tableText());
    QGuiApplication::clipboard()->setMimeData(data);
}

void GearingWindow::savePicture()
{
    const QString title = QStringLiteral("Save Picture");
    const QString shown = m_editor.panel(1).document().currentFile();
    const QString folder = m_editor.panel(1).folder();
    // The suggested name comes from panel 1's file without its last suffix: "fast.v2.ext" gives
    // "fast.v2-gearing.png". With no file in panel 1 it is "gearing.png", whatever panel 2 shows.
    const QString name = shown.isEmpty()
                             ? QStringLiteral("gearing.png")
                             : QFileInfo(shown).completeBaseName() + QStringLiteral("-gearing.png");
    const QString path = platform::getSaveFileName(
        this, {title, folder.isEmpty() ? QDir::homePath() : folder,
               QStringLiteral("PNG pictures (*.png)"), QStringLiteral("png"), name});
    // No path means no file was chosen, so it ends without a message.
    if (path.isEmpty())
        return;
    // The picture is made after the dialog closes, so it shows the chart as it is at that moment.
    const platform::Status result = writePicture(picture(), path);
    if (!result.ok())
        tellNotSaved(this, title, QStringLiteral("The picture"), path, result);
}

} // namespace editor
