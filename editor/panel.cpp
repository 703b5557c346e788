#include "editor/panel.h"

#include "editor/paths.h"
#include "editor/unsavedquestion.h"
#include "platform/filehead.h"
#include "platform/filename.h"
#include "platform/gui/helpviewer.h"
#include "platform/gui/messagebox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHash>
#include <QListView>
#include <QMimeData>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace editor {
namespace {

const char* const OutsideEntry = "(outside the game's tracks)";

// The one local file a drag carries; empty for anything else.
QString draggedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls()[0].isLocalFile())
        return {};
    return data->urls()[0].toLocalFile();
}

void name(QComboBox* box, const QString& name, int helpTopic)
{
    box->setObjectName(name);
    box->setEditable(false);
    platform::setHelpTopic(box, helpTopic);
}

// A value box sized for its widest entry, found by length, so that sizing it does not measure
// every entry; the size is kept, as a combo box keeps its own, until a new font or style.
class ValueBox : public ListBox
{
public:
    ValueBox(QWidget* parent, const QStringList& entries) : ListBox(parent)
    {
        for (const QString& t : entries) {
            if (t.size() > m_widest.size())
                m_widest = t;
        }
    }

    QSize sizeHint() const override
    {
        if (m_size.isValid())
            return m_size;
        QStyleOptionComboBox option;
        initStyleOption(&option);
        QFont upright = font(); // the same size whether or not the entry is in italics
        upright.setItalic(false);
        const QFontMetrics fm(upright);
        const QSize text(fm.horizontalAdvance(m_widest) + fm.averageCharWidth(), fm.height());
        m_size = style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
        return m_size;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_size = QSize();
        ListBox::changeEvent(event);
    }

private:
    QString m_widest;
    mutable QSize m_size;
};

// The entries of a list as one read-only model that every box of that list shares: the lists
// never change, and a box then builds no items of its own.
QAbstractItemModel* sharedEntries(const setup::ListSpec& spec, const setup::ValueList& list)
{
    static QHash<const setup::ListSpec*, QStringListModel*> models;
    QStringListModel*& model = models[&spec];
    if (!model)
        model = new QStringListModel(list.texts(), qApp);
    return model;
}

} // namespace

Panel::Panel(const setup::Game& game, int number, QString gameFolder, QWidget* window)
    : QObject(window), m_game(game), m_number(number), m_gameFolder(std::move(gameFolder)),
      m_window(window), m_model(game)
{
    m_trackBox = new ListBox(window);
    m_fileBox = new ListBox(window);
    name(m_trackBox, objectName(QStringLiteral("cboTracks")), game.trackHelpTopic);
    name(m_fileBox, objectName(QStringLiteral("cboFiles")), game.fileHelpTopic);
    // Sized by a number of characters: a track may hold thousands of files.
    for (QComboBox* box : {m_trackBox, m_fileBox})
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // A track may hold thousands of files: a plain list of names, filled at once, and a list view
    // that need not measure every entry, all one line of the same font, each time it opens.
    m_fileBox->setModel(new QStringListModel(m_fileBox));
    static_cast<QListView*>(m_fileBox->view())->setUniformItemSizes(true);
    m_trackBox->setAccessibleName(spokenName(QStringLiteral("track")));
    m_fileBox->setAccessibleName(spokenName(QStringLiteral("setting file")));
    connect(m_trackBox, &QComboBox::activated, this, &Panel::selectTrack);
    connect(m_fileBox, &QComboBox::activated, this, &Panel::selectFile);
    for (QComboBox* box : {m_trackBox, m_fileBox}) {
        box->setAcceptDrops(true);
        box->installEventFilter(this);
    }

    m_valueBoxes.reserve(game.settings.size());
    for (int i = 0; i < m_model.settingCount(); ++i) {
        const setup::Setting& s = game.settings[i];
        ListBox* box = new ValueBox(window, m_model.list(i).texts());
        name(box, objectName(QStringLiteral("cbo") + QLatin1String(s.code)), s.helpTopic);
        box->setAccessibleName(spokenName(setup::spokenLabel(s.print.label)));
        box->setModel(sharedEntries(s.list, m_model.list(i)));
        box->setCurrentIndex(-1);
        connect(box, &QComboBox::activated, this, [this, i](int position) { pick(i, position); });
        box->setAcceptDrops(true);
        box->installEventFilter(this);
        m_valueBoxes.push_back(box);
    }
}

QString Panel::spokenName(const QString& what) const
{
    return QStringLiteral("Panel %1, %2").arg(m_number).arg(what);
}

QString Panel::shownPath() const
{
    return native(m_model.currentFile());
}

QString Panel::objectName(QString name) const
{
    if (m_number == 2)
        name += u'2';
    return name;
}

void Panel::initTracks()
{
    initTracks(tracks::initTracks(m_game.catalogue, m_gameFolder));
}

void Panel::initTracks(tracks::TrackList listed)
{
    m_tracks = std::move(listed);
    m_trackBox->clear();
    m_trackBox->addItems(m_tracks.names);
    m_track = -1;
    m_outside = false;
    if (m_tracks.count() > 0) {
        m_trackBox->setCurrentIndex(0);
        openTrack(0);
    }
}

void Panel::refreshTracks()
{
    const QString shown = trackShown();
    m_tracks = tracks::initTracks(m_game.catalogue, m_gameFolder);
    m_trackBox->clear();
    m_trackBox->addItems(m_tracks.names);
    if (m_outside)
        m_trackBox->addItem(QLatin1String(OutsideEntry));
    m_track = shown.isEmpty() ? -1 : int(m_tracks.folders.indexOf(shown));
    m_trackBox->setCurrentIndex(shownTrack());
}

QString Panel::trackShown() const
{
    return m_track >= 0 ? m_tracks.folders[m_track] : QString();
}

int Panel::shownTrack() const
{
    return m_outside ? m_tracks.count() : m_track;
}

QString Panel::folder() const
{
    return m_outside ? QFileInfo(m_model.currentFile()).absolutePath() : m_files.folder();
}

void Panel::selectTrack(int position)
{
    if (position < 0 || position >= m_tracks.count()) {
        m_trackBox->setCurrentIndex(shownTrack()); // the entry for a file from outside stays
        return;
    }
    if (!settleUnsaved(m_window, {this})) {
        m_trackBox->setCurrentIndex(shownTrack());
        return;
    }
    openTrack(position);
}

void Panel::openTrack(int position)
{
    const QString folder = tracks::trackFolder(m_gameFolder, m_tracks.folders[position]);
    // Whatever the reason, the message is the game's own about its path.
    if (folder.isEmpty() || !m_files.setFolder(folder).ok()) {
        platform::message(m_window, QLatin1String(m_game.pathTitle),
                          QStringList{QLatin1String(m_game.pathLine)} + m_iniHint);
        // The panel still shows the file of the former track; so does its track box.
        m_trackBox->setCurrentIndex(shownTrack());
        return;
    }
    m_track = position;
    dropOutside();
    m_trackBox->setCurrentIndex(position);
    fillFileBox();
    if (m_files.count() > 0) {
        m_fileBox->setCurrentIndex(0);
        openFile(0);
    } else {
        (void)load(QString());
    }
}

void Panel::fillFileBox()
{
    m_fileBox->clear();
    static_cast<QStringListModel*>(m_fileBox->model())->setStringList(m_files.shownNames());
    m_fileBox->setCurrentIndex(-1);
}

void Panel::selectFile(int position)
{
    // A Save As of the question may list a new file: the pick is its name.
    const QString picked = m_files.names().value(position);
    if (!settleUnsaved(m_window, {this})) {
        m_fileBox->setCurrentIndex(m_outside ? 0 : m_files.selected());
        return;
    }
    if (m_outside) { // the one file from outside, read again
        (void)load(m_model.currentFile());
        return;
    }
    const auto now = m_files.names().indexOf(picked);
    openFile(now >= 0 ? int(now) : position);
}

void Panel::openFile(int position)
{
    const QString shown = m_model.currentFile();
    m_files.setSelected(position);
    m_fileBox->setCurrentIndex(m_files.selected());
    if (load(m_files.selectedPath()))
        return;
    // Back to the file the panel still shows, when it is one of this list.
    const auto former = m_files.names().indexOf(QFileInfo(shown).fileName());
    if (former >= 0 && samePath(QFileInfo(shown).absolutePath(), m_files.folder())) {
        m_files.setSelected(int(former));
        m_fileBox->setCurrentIndex(int(former));
    } else {
        m_files.setSelected(-1);
        m_fileBox->setCurrentIndex(-1);
        (void)load(QString());
    }
}

bool Panel::open(const QString& path)
{
    const QFileInfo info(path);
    if (!info.fileName().endsWith(QLatin1String(".stg"), Qt::CaseInsensitive)) {
        platform::message(m_window, QStringLiteral("Not a Setting File"),
                          {QStringLiteral("\"%1\" is not a setting file: its name does not end "
                                          "in .stg.")
                               .arg(native(path)),
                           stillShows()});
        return false;
    }
    return settleUnsaved(m_window, {this}) && show(info.absoluteFilePath());
}

// Shows `file` in its track, or as outside the game's tracks.
bool Panel::show(const QString& file)
{
    platform::FileList files;
    const int track = listedTrackHolding(file, files);
    if (!load(track >= 0 ? files.selectedPath() : file))
        return false;
    if (track >= 0) { // as if picked
        dropOutside();
        m_track = track;
        m_trackBox->setCurrentIndex(track);
        m_files = std::move(files);
        fillFileBox();
        m_fileBox->setCurrentIndex(m_files.selected());
    } else {
        showOutside(file);
    }
    Q_EMIT changed();
    return true;
}

// The position in the track list of the track that holds `file`, with `files` listing its folder
// and the file selected; -1 when it lies outside the game's tracks.
int Panel::listedTrackHolding(const QString& file, platform::FileList& files)
{
    const int entry = tracks::trackHolding(m_game.catalogue, m_gameFolder, file);
    if (entry < 0)
        return -1;
    const QString folder = QLatin1String(m_game.catalogue[entry].folder);
    if (!m_tracks.folders.contains(folder))
        refreshTracks(); // its folder held no file when the list was made
    const auto track = m_tracks.folders.indexOf(folder);
    if (track < 0 || !files.setFolder(tracks::trackFolder(m_gameFolder, folder)).ok())
        return -1;
    files.setSelected(int(files.names().indexOf(QFileInfo(file).fileName())));
    return files.selected() >= 0 ? int(track) : -1;
}

void Panel::showOutside(const QString& file)
{
    if (!m_outside)
        m_trackBox->addItem(QLatin1String(OutsideEntry));
    m_outside = true;
    m_track = -1;
    m_trackBox->setCurrentIndex(shownTrack());
    m_fileBox->clear();
    m_fileBox->addItem(platform::shownFileName(QFileInfo(file).fileName()));
    m_fileBox->setCurrentIndex(0);
}

void Panel::dropOutside()
{
    if (m_outside)
        m_trackBox->removeItem(m_tracks.count());
    m_outside = false;
}

QString Panel::stillShows(const QString& then) const
{
    const QString shows = m_model.showsFile()
                              ? QStringLiteral("Panel %1 still shows \"%2\"")
                                    .arg(m_number)
                                    .arg(native(QFileInfo(m_model.currentFile()).fileName()))
                              : QStringLiteral("Panel %1 shows no file").arg(m_number);
    return shows + (then.isEmpty() ? QString() : QStringLiteral("; ") + then) + u'.';
}

bool Panel::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const QString file = draggedFile(drop->mimeData());
    if (file.isEmpty()) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    // Opened once the drop is over: its messages must not hold up the drag.
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, file] { (void)open(file); }, Qt::QueuedConnection);
    return true;
}

void Panel::refreshFiles()
{
    // A file outside the tracks is the file box's one entry.
    if (m_track < 0 || m_outside || !m_files.refresh().ok())
        return;
    const auto shown = m_files.names().indexOf(QFileInfo(m_model.currentFile()).fileName());
    const bool here =
        shown >= 0 && samePath(QFileInfo(m_model.currentFile()).absolutePath(), m_files.folder());
    m_files.setSelected(here ? int(shown) : -1);
    fillFileBox();
    m_fileBox->setCurrentIndex(m_files.selected());
}

void Panel::followFile(const QString& path)
{
    m_model.followFile(path);
    m_lookedAt = m_model.lastRead();
    if (m_outside)
        m_fileBox->setItemText(0, platform::shownFileName(QFileInfo(path).fileName()));
    refreshFiles();
    Q_EMIT moved();
    Q_EMIT changed();
}

void Panel::dropFile()
{
    m_model.dropFile();
    m_changedOnDisk = false;
    m_lookedAt = {};
    if (m_outside)
        m_fileBox->clear();
    refreshFiles();
    showModel();
    Q_EMIT moved();
}

bool Panel::load(const QString& path)
{
    const setup::LoadResult result = m_model.initDisplay(path);
    if (!result.ok()) {
        platform::message(
            m_window, QStringLiteral("Cannot Read Setting File"),
            {platform::sentence(
                 QStringLiteral("\"%1\" could not be read: %2").arg(native(path), result.error())),
             stillShows(
                 QStringLiteral("pick another file, or this one again once it can be read"))});
        return false;
    }
    m_changedOnDisk = false;
    m_lookedAt = m_model.lastRead();
    showModel();
    Q_EMIT loaded();
    if (!path.isEmpty() && result.isShort()) {
        platform::message(
            m_window, QStringLiteral("Short Setting File"),
            {QStringLiteral("\"%1\" holds %2 bytes; a setting file holds 128.")
                 .arg(native(QFileInfo(path).fileName()))
                 .arg(result.size),
             QStringLiteral("The missing values were read as 0. A save writes all 128 bytes.")});
    }
    return true;
}

void Panel::showModel()
{
    for (int i = 0; i < m_model.settingCount(); ++i)
        showValue(i);
    Q_EMIT changed();
}

void Panel::showValue(int setting)
{
    QComboBox* box = m_valueBoxes[setting];
    const auto position = m_model.position(setting);
    box->setCurrentIndex(position.value_or(-1));
    // Only a real change: a new font makes the box lay out every entry again.
    if (box->font().italic() != m_model.isEdited(setting)) {
        QFont font = box->font();
        font.setItalic(m_model.isEdited(setting));
        box->setFont(font);
    }
    box->setPlaceholderText(m_model.offListText(setting));
    box->setToolTip(offListNote(setting));
}

QString Panel::offListNote(int setting) const
{
    const auto offList = m_model.offListValue(setting);
    if (!offList)
        return {};
    if (m_model.isEdited(setting))
        return QStringLiteral("%1 is not on this list. A save writes it unless you pick an entry.")
            .arg(*offList);
    return QStringLiteral("The file holds %1, which is not on this list. A save keeps it unless "
                          "you pick an entry.")
        .arg(*offList);
}

void Panel::pick(int setting, int position)
{
    const auto from = m_model.value(setting);
    choose(setting, position);
    if (from != m_model.value(setting))
        Q_EMIT edited(setting, from, m_model.value(setting));
}

void Panel::choose(int setting, std::optional<int> position)
{
    m_model.select(setting, position);
    showValue(setting);
    Q_EMIT changed();
}

void Panel::setValue(int setting, std::optional<std::int32_t> value)
{
    m_model.setValue(setting, value);
    showValue(setting);
    Q_EMIT changed();
}

void Panel::carryRecord(const setup::SettingRecord& record, bool carried)
{
    m_model.setCarriedRecord(record, carried);
    Q_EMIT changed();
}

void Panel::lookAtDisk(bool byOtherPanel)
{
    if (!m_model.showsFile())
        return;
    const setup::SetupDocument::OnDisk now = m_model.onDiskNow();
    if (now == m_lookedAt && !byOtherPanel)
        return; // nothing new since the last look
    m_lookedAt = now;
    const bool whole = now.size >= setup::SettingRecord::Size;
    if (!byOtherPanel && whole && m_model.editedCount() == 0 && now != m_model.lastRead()) {
        (void)load(m_model.currentFile());
        return;
    }
    m_changedOnDisk = now != m_model.lastRead();
    Q_EMIT changed();
}

setup::PanelSnapshot Panel::snapshot() const
{
    return {m_trackBox->currentText(),
            platform::shownFileName(QFileInfo(m_model.currentFile()).fileName()),
            m_model.shownValues()};
}

} // namespace editor
