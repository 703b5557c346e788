/*
 * Lists the setups in a game's track folders in a table that can be filtered, sorted and edited,
 * and runs commands on them. A scanner works on the model, a filter stands between model and
 * table, and the delegates hand edited cells back as a note or a rename. Panel 1 gives both the
 * values setups are compared with and the game folder to scan. The constructor builds actions
 * before menus and table, and widgets before the connections that use them. Showing the window
 * starts a scan if none is being kept up; closing it stops the scanner.
 */
#include "editor/garagewindow.h"

#include "editor/editorwindow.h"
#include "editor/frozentableview.h"
#include "editor/listbox.h"
#include "editor/panel.h"
#include "garage/garagefilter.h"
#include "garage/garagemodel.h"
#include "garage/trackscanner.h"
#include "platform/counted.h"
#include "platform/gui/buttonpress.h"
#include "platform/gui/helpviewer.h"
#include "platform/gui/windowplace.h"
#include "shell/gamepaths.h"
#include "shell/helptopics.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace editor {
namespace {

using garage::GarageFilter;
using garage::GarageModel;

// How long a scan must last before its progress is shown. One that ends after 200 ms never brings
// up the bar, so short scans do not make it flicker.
constexpr int ProgressDelayMs = 300;

// Bold where a setup differs from panel 1, greyed where its file is gone; a rename or a note
// through the cell's own field.
class GarageDelegate : public QStyledItemDelegate
{
public:
    GarageDelegate(QObject* parent, std::function<void(const QModelIndex&, QString)> edited)
        : QStyledItemDelegate(parent), m_edited(std::move(edited))
    {}

    // Nothing is written to the model here: the text goes to the callback, which decides between
    // note and rename. An editor that is not a line edit is ignored.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* field = qobject_cast<QLineEdit*>(editor))
            m_edited(index, field->text());
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class comes first, for it fills the option's font and state from the index and
        // would overwrite changes made before it.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(GarageFilter::DiffersRole).toBool())
            option->font.setBold(true);
        // Clearing the flag only changes how the cell is painted. The item's own flags stay as
        // they are, so a greyed row can still be selected for its commands.
        if (index.data(GarageModel::GoneRole).toBool())
            option->state &= ~QStyle::State_Enabled;
    }

private:
    std::function<void(const QModelIndex&, QString)> m_edited;
};

// The name under which a column's being hidden is remembered: its setting's code, or the first
// word of its title ("Steps").
QString columnKey(const GarageModel& model, int column)
{
    // Setting columns follow the fixed ones, so their keys come from the game's table of settings
    // and do not depend on the wording of a title.
    if (column >= garage::FirstSettingColumn)
        return QLatin1String(model.game().settings[GarageModel::settingOf(column)].code);
    // The key is kept in the settings file, so changing the first word of a fixed column's title
    // makes a choice stored under the old word go unmatched.
    return model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().section(u' ', 0, 0);
}

// The program's own settings file, never its INI file of game folders.
QSettings programSettings()
{
    // A QSettings cannot be copied. The temporary returned here is built directly in the caller's
    // place, so this must stay a plain return of the call.
    return shell::programSettings(QCoreApplication::applicationName());
}

// The game's key is part of the name, so each game remembers its own columns: a key "abc" gives
// "Garage/abc/HiddenColumns".
QString hiddenColumnsKey(const GarageModel& model)
{
    return QStringLiteral("Garage/%1/HiddenColumns").arg(QLatin1String(model.game().info.key));
}

} // namespace

// The filter and the scanner take the model by reference, so m_model has to be declared before
// them in the class: members are initialised in the order of declaration, not of this list. All
// three have the window as parent and are deleted with it.
GarageWindow::GarageWindow(EditorWindow& editor)
    : QMainWindow(&editor, Qt::Window), m_editor(editor),
      m_model(new garage::GarageModel(editor.game(), this)),
      m_filter(new GarageFilter(*m_model, this)),
      m_scanner(new garage::TrackScanner(*m_model, this))
{
    setObjectName(QStringLiteral("frmGarage"));
    setWindowTitle(QStringLiteral("Garage - %1").arg(QLatin1String(editor.game().info.name)));
    setWindowIcon(editor.windowIcon());
    // Closing the editor closes its garage; an open garage alone keeps nothing running.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The menus and the table both add these actions, so they must exist before either is built.
    createActions();
    buildMenus();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildFilterBar());
    buildTable();
    layout->addWidget(m_table, 1);
    setCentralWidget(central);
    buildStatusBar();
    // Needs the table with its model set, since it hides columns there, and the filter, which it
    // tells what to search.
    restoreColumns();
    platform::pressButtonsWithEnter(this);
    platform::installWindowHelp(this, &editor, shell::help::Garage);
    platform::fitAndCentre(this, QSize(1100, 600));
    connectScanner();
    followHistory();
    connect(m_model, &GarageModel::tracksChanged, this, &GarageWindow::fillTrackChooser);
    // The count depends on the rows that pass the filter, so it follows the filter's signals
    // rather than the model's alone.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_filter, signal, this, &GarageWindow::updateCount);
    connect(m_filter, &QAbstractItemModel::layoutChanged, this, &GarageWindow::updateCount);
    connect(m_filter, &QAbstractItemModel::modelReset, this, &GarageWindow::updateCount);
    // A setup to be selected may not be in the table yet. Its path waits in m_pendingSelection and
    // is tried again whenever rows come in.
    connect(m_filter, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!m_pendingSelection.isEmpty())
            selectWhenListed(m_pendingSelection);
    });
    // The signal tells only of later changes, so the values panel 1 holds now are taken over by
    // the direct call that follows.
    connect(&m_editor.panel(1), &Panel::changed, this, &GarageWindow::followPanelOne);
    followPanelOne();
    updateCount();
    updateActions();
}

GarageWindow::~GarageWindow() = default;

// The scanner's progress, and the editor's game folder for it to read.
void GarageWindow::connectScanner()
{
    // Started when a scan begins and stopped when it ends; only a scan that outlasts the delay
    // gets its bar and Stop button.
    m_progressDelay.setSingleShot(true);
    m_progressDelay.setInterval(ProgressDelayMs);
    connect(&m_progressDelay, &QTimer::timeout, this, [this] {
        m_progress->show();
        m_stop->show();
    });
    connect(m_scanner, &garage::TrackScanner::busyChanged, this, &GarageWindow::scanning);
    connect(m_scanner, &garage::TrackScanner::progress, this, [this](int done, int total) {
        // A progress bar with the range 0 to 0 shows an endless busy animation, so a total of 0 is
        // given as 0 to 1.
        m_progress->setRange(0, std::max(total, 1));
        m_progress->setValue(done);
    });
    // Shown, the garage lists a new game folder at once; closed, it reads it when shown again.
    connect(&m_editor, &EditorWindow::gameFolderChanged, this, [this] {
        // Watching stands for the garage being open. A closed one skips the scan here and picks up
        // the folder through showEvent.
        if (m_scanner->isWatching())
            startScan();
    });
}

GarageWindow* GarageWindow::showFor(EditorWindow& editor)
{
    // Each editor has one garage, found among its direct children. A closed garage is only hidden,
    // so it is found again with its filter and columns as they were.
    auto* garage = editor.findChild<GarageWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!garage)
        garage = new GarageWindow(editor);
    garage->show();
    // For a garage already open, show does nothing; these two calls bring it in front and give it
    // the keyboard.
    garage->raise();
    garage->activateWindow();
    return garage;
}

void GarageWindow::createActions()
{
    // Makes an action owned by the window and connects it to any callable without arguments. The
    // name becomes the object name.
    auto action = [this](const char* name, const QString& text, auto run) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    m_open1 = action("actOpen1", QStringLiteral("Open in Panel &1"), [this] { openIn(1); });
    m_open2 = action("actOpen2", QStringLiteral("Open in Panel &2"), [this] { openIn(2); });
    m_showFolder =
        action("actShowFolder", QStringLiteral("Show in &Folder"), [this] { showFolder(); });
    m_duplicate = action("actDuplicate", QStringLiteral("&Duplicate..."), [this] { duplicate(); });
    m_copyToTracks =
        action("actCopyToTracks", QStringLiteral("Copy to &Tracks..."), [this] { copyToTracks(); });
    m_rename = action("actRename", QStringLiteral("&Rename"), [this] { startRename(); });
    // This shortcut, like Delete below, is narrowed to the table in buildTable, which sets the
    // shortcut context of the setup actions.
    m_rename->setShortcut(QKeySequence(Qt::Key_F2));
    m_trash = action("actTrash", QStringLiteral("Mo&ve to Trash"), [this] { trash(); });
    m_trash->setShortcut(QKeySequence::Delete);
    m_editNote = action("actEditNote", QStringLiteral("Edit &Note"), [this] { editNote(); });
    m_restoreDeleted =
        action("actRestoreDeleted", QStringLiteral("R&estore"), [this] { restoreDeleted(); });
    m_export = action("mnuGarageExport", QStringLiteral("&Export Table as CSV..."),
                      [this] { exportCsv(); });
    m_refresh = action("mnuGarageRefresh", QStringLiteral("&Read Again"), [this] { startScan(); });
    m_refresh->setShortcut(QKeySequence::Refresh);
    m_close = action("mnuGarageClose", QStringLiteral("&Close"), [this] { close(); });
    m_close->setShortcut(QKeySequence::Close);
    // Ends the whole program through the editor, whereas Close above shuts this window alone.
    m_exit = action("mnuGarageExit", QStringLiteral("E&xit"), [this] { m_editor.endProgram(); });
    m_exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void GarageWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuGarageFile"));
    file->addActions({m_export, m_refresh});
    file->addSeparator();
    file->addActions({m_close, m_exit});
    QMenu* setup = menuBar()->addMenu(QStringLiteral("&Setup"));
    setup->setObjectName(QStringLiteral("mnuGarageSetup"));
    // The same action objects also sit on the table, so disabling one takes effect in both places.
    setup->addActions({m_open1, m_open2, m_showFolder});
    setup->addSeparator();
    setup->addActions({m_duplicate, m_copyToTracks, m_rename, m_trash});
    setup->addSeparator();
    setup->addActions({m_editNote, m_restoreDeleted});
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuGarageHelpMenu"));
    QAction* topic = help->addAction(QStringLiteral("&Garage Help"));
    topic->setObjectName(QStringLiteral("mnuGarageHelp"));
    connect(topic, &QAction::triggered, this, [this] {
        // The help document is looked up from the editor, not from the garage, and opened at the
        // garage's topic.
        platform::showHelp(this, platform::helpDocumentOf(&m_editor), shell::help::Garage);
    });
}

QWidget* GarageWindow::buildFilterBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_text = new QLineEdit(bar);
    m_text->setObjectName(QStringLiteral("txtFilter"));
    m_text->setPlaceholderText(QStringLiteral("Filter by track, file name, note or value"));
    m_text->setClearButtonEnabled(true);
    // The line's own clear button, spoken by what it does.
    for (QToolButton* clear : m_text->findChildren<QToolButton*>())
        clear->setAccessibleName(QStringLiteral("Clear the filter"));
    connect(m_text, &QLineEdit::textChanged, m_filter, &GarageFilter::setText);
    m_tracks = new ListBox(bar);
    m_tracks->setObjectName(QStringLiteral("cboGarageTracks"));
    m_tracks->setAccessibleName(QStringLiteral("Tracks shown"));
    m_tracks->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Each entry carries its track's index as data, with -1 for all tracks, because the entries
    // are sorted and their positions say nothing about the index.
    connect(m_tracks, &QComboBox::currentIndexChanged, this,
            [this] { m_filter->setTrack(m_tracks->currentData().toInt()); });
    m_differs = new QCheckBox(QStringLiteral("&Differs from Panel 1"), bar);
    m_differs->setObjectName(QStringLiteral("chkDiffers"));
    connect(m_differs, &QCheckBox::toggled, m_filter, &GarageFilter::setDiffersOnly);
    // Not connected here: followHistory listens to it, as gone setups come from the history and
    // not from the filter.
    m_deleted = new QCheckBox(QStringLiteral("Sho&w deleted setups"), bar);
    m_deleted->setObjectName(QStringLiteral("chkDeleted"));
    auto* label = new QLabel(QStringLiteral("Fi&lter:"), bar);
    // Makes the label's mnemonic, Alt+L, move the focus to the filter text.
    label->setBuddy(m_text);
    row->addWidget(label);
    row->addWidget(m_text, 1);
    row->addWidget(m_tracks);
    row->addWidget(m_differs);
    row->addWidget(m_deleted);
    // Gives the chooser its "All Tracks" entry before any folder has been read. It needs m_tracks
    // and the model, both made by now.
    fillTrackChooser();
    return bar;
}

void GarageWindow::buildTable()
{
    // The track and the file name stay in view beside the settings.
    m_table = new FrozenTableView(garage::SizeColumn, this);
    m_table->setObjectName(QStringLiteral("tblSetups"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only the edit key opens a field from the view itself. A double click is left out because
    // activating a row opens the setup in panel 1.
    m_table->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_table->setWordWrap(false);
    m_table->setSortingEnabled(true);
    m_table->verticalHeader()->hide();
    // Rows of one height, so the view need not measure forty thousand of them.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The font's height plus 6 pixels: a font 16 pixels high gives rows of 22.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    // Must come before the selection connections and sizeColumns below: setting a model gives the
    // view a new selection model, and the header has no sections to size without one.
    m_table->setModel(m_filter);
    m_table->sortByColumn(garage::TrackColumn, Qt::AscendingOrder);
    const auto edited = [this](const QModelIndex& i, QString text) {
        // A note is stored at once. Any other edited cell is taken as a new file name.
        if (i.column() == garage::NoteColumn) {
            setNoteOf(i, text);
            return;
        }
        // The path is read now and captured by value, since the index may no longer be valid when
        // the timer fires and rows have moved.
        const QString path = i.data(GarageModel::PathRole).toString();
        // After the field has closed: the rename may ask first.
        QTimer::singleShot(0, this, [this, path, text] { rename(path, text); });
    };
    // Two instances, because a delegate shared between views would answer the editor signals of
    // both. They use the same callback.
    m_table->setItemDelegates(new GarageDelegate(m_table, edited),
                              new GarageDelegate(m_table, edited));
    for (QAction* a : {m_open1, m_open2, m_showFolder, m_duplicate, m_copyToTracks, m_rename,
                       m_trash, m_editNote, m_restoreDeleted}) {
        // The shortcuts work only while the table itself has the focus. With a wider context,
        // Delete pressed in the filter line could move a setup to the trash.
        a->setShortcutContext(Qt::WidgetShortcut);
        m_table->addAction(a);
    }
    connect(m_table, &QAbstractItemView::activated, this, [this] { openIn(1); });
    addContextMenus();
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GarageWindow::updateActions);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &GarageWindow::updateActions);
    sizeColumns();
}

// The rows' commands on the right mouse button, and the columns shown on the header's, in the
// table and over its frozen columns.
void GarageWindow::addContextMenus()
{
    m_table->horizontalHeader()->setSectionsMovable(true);
    // The frozen columns are a view of their own, so the right button there needs its own
    // connections. The cast gives both list entries one type.
    for (QTableView* view : {static_cast<QTableView*>(m_table), m_table->frozenView()}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](QPoint at) {
            QMenu* menu = rowMenu();
            // A new menu is made for each click and deletes itself when closed; otherwise the
            // menus would pile up as children of the window.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            // A scroll area reports the position in its viewport's coordinates, so the viewport
            // maps it; the view would be off by the height of its header.
            menu->popup(view->viewport()->mapToGlobal(at));
        });
        QHeaderView* header = view->horizontalHeader();
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QWidget::customContextMenuRequested, this, [this, header](QPoint at) {
            QMenu* menu = columnsMenu();
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(header->mapToGlobal(at));
        });
    }
}

// Each column as wide as its title or its widest entry, found without measuring every row.
void GarageWindow::sizeColumns()
{
    const QFontMetrics fm = m_table->fontMetrics();
    // Room for the cell's margins: an average character of 7 pixels gives 2 * 7 + 8 = 22.
    const int pad = 2 * fm.averageCharWidth() + 8;
    auto width = [&fm](const QString& text) { return fm.horizontalAdvance(text); };
    QHeaderView* header = m_table->horizontalHeader();
    int longestTrack = width(QStringLiteral("M")) * 14; // an add-on track's folder name
    for (const tracks::TrackEntry& t : m_editor.game().catalogue)
        longestTrack = std::max(longestTrack, width(QLatin1String(t.displayName)));
    header->resizeSection(garage::TrackColumn, longestTrack + pad);
    // Sample texts stand in for the rows here and in the next columns, so the widths do not depend
    // on what has been read.
    header->resizeSection(garage::FileColumn, width(QStringLiteral("qualifying.stg")) + pad);
    header->resizeSection(garage::SizeColumn, width(QStringLiteral("Size ")) + pad);
    header->resizeSection(garage::ModifiedColumn, width(QStringLiteral("0000-00-00 00:00")) + pad);
    // Notes are free text of any length, so the column gets a fixed width of 14 wide letters.
    header->resizeSection(garage::NoteColumn, width(QStringLiteral("M")) * 14);
    header->resizeSection(garage::ProblemColumn, width(QStringLiteral("M")) * 14);
    const QVariant steps =
        m_model->headerData(garage::StepsColumn, Qt::Horizontal, Qt::DisplayRole);
    header->resizeSection(garage::StepsColumn, width(steps.toString()) + pad);
    for (int s = 0; s < m_model->settingCount(); ++s) {
        const int column = garage::FirstSettingColumn + s;
        int widest = width(m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        // The list holds the texts a setting can show, so its widest one fits every row without
        // looking at any. They are trimmed so that padding does not widen the column.
        for (const QString& text : m_model->list(s).texts())
            widest = std::max(widest, width(text.trimmed()));
        header->resizeSection(column, widest + pad);
    }
}

QMenu* GarageWindow::columnsMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuGarageColumns"));
    // Starts at the size: the track and file name before it are the frozen columns and cannot be
    // hidden.
    for (int c = garage::SizeColumn; c < m_model->columnCount(); ++c) {
        QAction* a =
            menu->addAction(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        a->setObjectName(QStringLiteral("actColumn") + columnKey(*m_model, c));
        a->setCheckable(true);
        // Set before the connection is made, so that building the menu does not call
        // setColumnShown and store the settings for each column.
        a->setChecked(!m_table->isColumnHidden(c));
        connect(a, &QAction::toggled, this, [this, c](bool shown) { setColumnShown(c, shown); });
    }
    return menu;
}

void GarageWindow::setColumnShown(int column, bool shown)
{
    // The table is changed first, because the loop below reads every column's state back from it
    // and stores the full list, not just this change.
    m_table->setColumnHidden(column, !shown);
    QStringList hidden;
    std::vector<int> searched;
    for (int c = garage::SizeColumn; c < m_model->columnCount(); ++c) {
        if (m_table->isColumnHidden(c))
            hidden.append(columnKey(*m_model, c));
        else if (c >= garage::FirstSettingColumn)
            searched.push_back(GarageModel::settingOf(c));
    }
    m_filter->setSearchedSettings(std::move(searched));
    programSettings().setValue(hiddenColumnsKey(*m_model), hidden);
}

void GarageWindow::restoreColumns()
{
    // The first time, all but the size, which the player seldom needs, and the steps from panel 1,
    // which are for finding the setups most like it.
    const QSettings settings = programSettings();
    const QString key = hiddenColumnsKey(*m_model);
    // Tests whether the key is stored, not whether the list is empty: a player who shows every
    // column stores an empty list, and the defaults must not come back.
    const QStringList hidden = settings.contains(key)
                                   ? settings.value(key).toStringList()
                                   : QStringList{columnKey(*m_model, garage::SizeColumn),
                                                 columnKey(*m_model, garage::StepsColumn)};
    std::vector<int> searched;
    for (int c = garage::SizeColumn; c < m_model->columnCount(); ++c) {
        // Stored keys that match no column are simply never asked for, so they do no harm.
        const bool hide = hidden.contains(columnKey(*m_model, c));
        m_table->setColumnHidden(c, hide);
        if (!hide && c >= garage::FirstSettingColumn)
            searched.push_back(GarageModel::settingOf(c));
    }
    m_filter->setSearchedSettings(std::move(searched));
}

void GarageWindow::fillTrackChooser()
{
    // An empty chooser has no current data, and toInt would turn that into 0, a real track. It
    // counts as -1, all tracks, instead.
    const int chosen = m_tracks->currentData().isValid() ? m_tracks->currentData().toInt() : -1;
    std::vector<int> tracks;
    for (int t = 0; t < m_model->trackCount(); ++t) {
        // Tracks without setups are left out, except the chosen one: it stays so that the filter
        // is not changed under the player when the folder becomes empty.
        if (m_model->rowsOfTrack(t) > 0 || t == chosen)
            tracks.push_back(t);
    }
    std::sort(tracks.begin(), tracks.end(),
              [this](int a, int b) { return m_model->trackBefore(a, b); });
    // Clearing and refilling would emit currentIndexChanged and set the filter to whatever entry
    // is current meanwhile.
    const QSignalBlocker quiet(m_tracks);
    m_tracks->clear();
    m_tracks->addItem(QStringLiteral("All Tracks"), -1);
    for (int t : tracks)
        m_tracks->addItem(m_model->trackName(t), t);
    // findData gives -1 for a track no longer listed, and max turns that into 0, the "All Tracks"
    // entry.
    m_tracks->setCurrentIndex(std::max(0, m_tracks->findData(chosen)));
}

void GarageWindow::buildStatusBar()
{
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lblGarageCount"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgGarage"));
    m_progress->setMaximumWidth(240);
    m_progress->hide();
    m_stop = new QToolButton(this);
    m_stop->setObjectName(QStringLiteral("cmdGarageStop"));
    m_stop->setText(QStringLiteral("Stop"));
    m_stop->setToolTip(QStringLiteral("Stop reading the track folders"));
    m_stop->hide();
    connect(m_stop, &QToolButton::clicked, this, [this] {
        m_scanner->stop();
        // Added after stop, since updateCount writes the label anew and would drop the addition.
        // It stays until the next count.
        m_count->setText(m_count->text() + QStringLiteral(" (reading stopped: F5 reads again)"));
    });
    statusBar()->addWidget(m_count, 1);
    statusBar()->addPermanentWidget(m_progress);
    statusBar()->addPermanentWidget(m_stop);
}

void GarageWindow::updateCount()
{
    const int all = m_model->rowCount();
    const int shown = m_filter->rowCount();
    const int gone = m_model->goneCount();
    // The model's rows include the gone setups, so they are taken off first. With 12 rows, 2 of
    // them gone and 9 passing the filter, the parts are 10 setups, 2 deleted and 9 shown.
    QString text = platform::counted(all - gone, "setup", "setups");
    if (gone > 0)
        text += QStringLiteral(" and %1").arg(platform::counted(gone, "deleted", "deleted"));
    if (shown != all)
        text += QStringLiteral(", %L1 shown").arg(shown);
    m_count->setText(text);
}

void GarageWindow::scanning(bool busy)
{
    if (busy) {
        m_progressDelay.start();
        return;
    }
    // Stopped before hiding, or a delay still running would show the bar after the scan has ended.
    m_progressDelay.stop();
    m_progress->hide();
    m_stop->hide();
    updateCount();
}

void GarageWindow::followPanelOne()
{
    const setup::SetupDocument& one = m_editor.panel(1).document();
    // Indexed by setting, with room for a setting that has no value. The whole set is handed over
    // at each change, so the model never mixes old and new values.
    std::vector<std::optional<std::int32_t>> values(one.settingCount());
    for (int i = 0; i < one.settingCount(); ++i)
        values[i] = one.value(i);
    m_model->setReference(std::move(values));
}

void GarageWindow::startScan()
{
    // The folder is asked for at each scan, so a changed game folder is used without being stored
    // here.
    m_scanner->start(m_editor.panel(1).gameFolder());
}

void GarageWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window also gets a show event when it is restored after being minimised; the test keeps
    // that from reading all the folders again.
    if (!m_scanner->isWatching())
        startScan();
}

// Closed, the garage reads and watches nothing; shown again, it reads the folders anew.
void GarageWindow::closeEvent(QCloseEvent* event)
{
    // Must end the watching, since showEvent starts a new scan only when the scanner is not
    // watching.
    m_scanner->stop();
    QMainWindow::closeEvent(event);
}

bool GarageWindow::event(QEvent* event)
{
    // Coming back to the window is the moment to look at folders that are not watched, as files
    // may have changed in another program meanwhile. A stopped scanner is left alone.
    if (event->type() == QEvent::WindowActivate && m_scanner->isWatching())
        m_scanner->rescanUnwatched();
    // The event is passed on in every case, so the window's usual handling of activation still
    // takes place.
    return QMainWindow::event(event);
}

} // namespace editor
