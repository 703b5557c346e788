#include "editor/panel.h"

#include "editor/unsavedquestion.h"
#include "platform/filehead.h"
#include "platform/filename.h"
#include "platform/filepath.h"
#include "platform/gui/helpviewer.h"
#include "platform/gui/messagebox.h"
#include "setup/setuptextreader.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QListView>
#include <QMimeData>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <utility>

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

} // namespace

Panel::Panel(const setup::Game& game, int number, QString gameFolder, QWidget* window)
    : QObject(window), m_game(game), m_number(number), m_window(window), m_document(game),
      m_place(game.catalogue, std::move(gameFolder))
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
    const setup::GameLists& lists = setup::GameLists::of(game);
    for (int i = 0; i < m_document.settingCount(); ++i) {
        const setup::Setting& s = game.settings[i];
        ListBox* box = new ValueBox(window, lists.list(i).texts());
        name(box, objectName(QStringLiteral("cbo") + QLatin1String(s.code)), s.helpTopic);
        box->setAccessibleName(spokenName(setup::spokenLabel(s.print.label)));
        box->setModel(lists.entries(i));
        box->setCurrentIndex(-1);
        connect(box, &QComboBox::activated, this, [this, i](int position) { pick(i, position); });
        box->setAcceptDrops(true);
        box->installEventFilter(this);
        m_valueBoxes.push_back(box);
    }
    followDocument();
}

// The boxes show what the document holds, as it changes.
void Panel::followDocument()
{
    using setup::SetupDocument;
    connect(&m_document, &SetupDocument::valueChanged, this, [this](int setting) {
        showValue(setting);
        Q_EMIT changed();
    });
    connect(&m_document, &SetupDocument::loaded, this, &Panel::showLoaded);
    connect(&m_document, &SetupDocument::savedChanged, this, &Panel::showDocument);
    connect(&m_document, &SetupDocument::fileChanged, this, &Panel::showFileMoved);
    connect(&m_document, &SetupDocument::recordChanged, this, &Panel::changed);
}

QString Panel::spokenName(const QString& what) const
{
    return QStringLiteral("Panel %1, %2").arg(m_number).arg(what);
}

QString Panel::pickName(int setting) const
{
    return QStringLiteral("Panel %1 %2")
        .arg(m_number)
        .arg(setup::printedLabel(m_game.settings[setting]));
}

QString Panel::shownPath() const
{
    return platform::shownPath(m_document.currentFile());
}

QString Panel::objectName(QString name) const
{
    if (m_number == 2)
        name += u'2';
    return name;
}

void Panel::initTracks()
{
    m_place.listTracks();
    showListedTracks();
}

void Panel::initTracks(tracks::TrackList listed)
{
    m_place.listTracks(std::move(listed));
    showListedTracks();
}

void Panel::showListedTracks()
{
    fillTrackBox();
    if (m_place.tracks().count() > 0) {
        m_trackBox->setCurrentIndex(0);
        openTrack(0);
    }
}

void Panel::refreshTracks()
{
    m_place.relistTracks();
    showRelistedTracks();
}

void Panel::showRelistedTracks()
{
    fillTrackBox();
    m_trackBox->setCurrentIndex(m_place.trackBoxPosition());
}

// The track box lists the tracks, and after them the entry for a file from outside.
void Panel::fillTrackBox()
{
    m_trackBox->clear();
    m_trackBox->addItems(m_place.tracks().names);
    if (m_place.isOutside())
        m_trackBox->addItem(QLatin1String(OutsideEntry));
}

// The track box names the place shown, with the entry for a file from outside only while it
// shows one.
void Panel::showTrackPlace()
{
    const int tracks = m_place.tracks().count();
    const bool hasEntry = m_trackBox->count() > tracks;
    if (hasEntry && !m_place.isOutside())
        m_trackBox->removeItem(tracks);
    else if (!hasEntry && m_place.isOutside())
        m_trackBox->addItem(QLatin1String(OutsideEntry));
    m_trackBox->setCurrentIndex(m_place.trackBoxPosition());
    showOutsideFolder();
}

// The track box of a file from outside names the folder it lies in.
void Panel::showOutsideFolder()
{
    m_trackBox->setToolTip(
        m_place.isOutside() && m_document.showsFile()
            ? QStringLiteral("Outside the game's tracks, in %1").arg(platform::shownPath(folder()))
            : QString());
}

QString Panel::folder() const
{
    return m_place.isOutside() ? QFileInfo(m_document.currentFile()).absolutePath()
                               : m_place.files().folder();
}

void Panel::selectTrack(int position)
{
    if (position < 0 || position >= m_place.tracks().count()) {
        // The entry for a file from outside stays.
        m_trackBox->setCurrentIndex(m_place.trackBoxPosition());
        return;
    }
    if (!settleUnsaved(m_window, {this})) {
        m_trackBox->setCurrentIndex(m_place.trackBoxPosition());
        return;
    }
    openTrack(position);
}

void Panel::openTrack(int position)
{
    // Whatever the reason, the message is the game's own about its path.
    if (!m_place.showTrack(position).ok()) {
        platform::message(m_window, QLatin1String(m_game.pathTitle),
                          QStringList{QLatin1String(m_game.pathLine)} + m_iniHint);
        // The panel still shows the file of the former track; so does its track box.
        m_trackBox->setCurrentIndex(m_place.trackBoxPosition());
        return;
    }
    showTrackPlace();
    fillFileBox();
    if (m_place.files().count() > 0) {
        m_fileBox->setCurrentIndex(0);
        openFile(0);
    } else {
        (void)load(QString());
    }
}

void Panel::fillFileBox()
{
    m_fileBox->clear();
    static_cast<QStringListModel*>(m_fileBox->model())->setStringList(m_place.files().shownNames());
    m_fileBox->setCurrentIndex(-1);
}

void Panel::selectFile(int position)
{
    // A Save As of the question may list a new file: the pick is its name.
    const QString picked = m_place.files().names().value(position);
    if (!settleUnsaved(m_window, {this})) {
        m_fileBox->setCurrentIndex(m_place.isOutside() ? 0 : m_place.files().selected());
        return;
    }
    if (m_place.isOutside()) { // the one file from outside, read again
        (void)load(m_document.currentFile());
        return;
    }
    const auto now = m_place.files().names().indexOf(picked);
    openFile(now >= 0 ? int(now) : position);
}

void Panel::openFile(int position)
{
    const QString shown = m_document.currentFile();
    m_place.selectFile(position);
    m_fileBox->setCurrentIndex(m_place.files().selected());
    if (load(m_place.files().selectedPath()))
        return;
    // Back to the file the panel still shows, when it is one of this list.
    const auto former = m_place.files().names().indexOf(QFileInfo(shown).fileName());
    if (former >= 0 &&
        platform::samePlace(QFileInfo(shown).absolutePath(), m_place.files().folder())) {
        m_place.selectFile(int(former));
        m_fileBox->setCurrentIndex(int(former));
    } else {
        m_place.selectFile(-1);
        m_fileBox->setCurrentIndex(-1);
        (void)load(QString());
    }
}

bool Panel::open(const QString& path, bool chosen)
{
    const QFileInfo info(path);
    if (!info.fileName().endsWith(QLatin1String(".stg"), Qt::CaseInsensitive)) {
        platform::message(m_window, QStringLiteral("Not a Setting File"),
                          {QStringLiteral("\"%1\" is not a setting file: its name does not end "
                                          "in .stg.")
                               .arg(platform::shownPath(path)),
                           stillShows()});
        return false;
    }
    if (!chosen && m_openCheck && !m_openCheck(path))
        return false;
    return settleUnsaved(m_window, {this}) && show(info.absoluteFilePath());
}

// Shows `file` in its track, or as outside the game's tracks.
bool Panel::show(const QString& file)
{
    tracks::SetupPlace::Found found = m_place.find(file);
    if (found.relisted) // its folder held no file when the tracks were listed
        showRelistedTracks();
    if (!load(found.track >= 0 ? found.files.selectedPath() : file))
        return false;
    if (found.track >= 0) { // as if picked
        m_place.showFound(std::move(found));
        showTrackPlace();
        fillFileBox();
        m_fileBox->setCurrentIndex(m_place.files().selected());
    } else {
        m_place.showOutside();
        showTrackPlace();
        m_fileBox->clear();
        m_fileBox->addItem(platform::shownFileName(QFileInfo(file).fileName()));
        m_fileBox->setCurrentIndex(0);
    }
    Q_EMIT changed();
    return true;
}

QString Panel::stillShows(const QString& then) const
{
    const QString shows =
        m_document.showsFile()
            ? QStringLiteral("Panel %1 still shows \"%2\"")
                  .arg(m_number)
                  .arg(platform::shownPath(QFileInfo(m_document.currentFile()).fileName()))
            : QStringLiteral("Panel %1 shows no file").arg(m_number);
    return shows + (then.isEmpty() ? QString() : QStringLiteral("; ") + then) + u'.';
}

bool Panel::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    // A list of its own, or a menu, opened over a box leaves it the focus.
    if (type == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        ++m_pickStreak;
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
    if (m_place.track() < 0 || m_place.isOutside() || !m_place.refreshFiles().ok())
        return;
    const QString& current = m_document.currentFile();
    const platform::FileList& files = m_place.files();
    const auto shown = files.names().indexOf(QFileInfo(current).fileName());
    const bool here =
        shown >= 0 && platform::samePlace(QFileInfo(current).absolutePath(), files.folder());
    m_place.selectFile(here ? int(shown) : -1);
    fillFileBox();
    m_fileBox->setCurrentIndex(files.selected());
}

// The file shown was renamed, or went to the trash: the panel keeps its values, under the new
// name or with no file.
void Panel::showFileMoved()
{
    const QString& path = m_document.currentFile();
    m_lookedAt = m_document.lastRead();
    if (path.isEmpty())
        m_changedOnDisk = false;
    if (m_place.isOutside() && path.isEmpty())
        m_fileBox->clear();
    else if (m_place.isOutside())
        m_fileBox->setItemText(0, platform::shownFileName(QFileInfo(path).fileName()));
    showOutsideFolder();
    refreshFiles();
    Q_EMIT moved();
    Q_EMIT changed();
}

bool Panel::load(const QString& path)
{
    const setup::LoadResult result = m_document.initDisplay(path);
    if (!result.ok()) {
        platform::message(m_window, QStringLiteral("Cannot Read Setting File"),
                          {platform::sentence(QStringLiteral("\"%1\" could not be read: %2")
                                                  .arg(platform::shownPath(path), result.error())),
                           stillShows(QStringLiteral(
                               "pick another file, or this one again once it can be read"))});
        return false;
    }
    if (!path.isEmpty() && result.isShort()) {
        platform::message(
            m_window, QStringLiteral("Short Setting File"),
            {QStringLiteral("\"%1\" holds %2 bytes; a setting file holds 128.")
                 .arg(platform::shownPath(QFileInfo(path).fileName()))
                 .arg(result.size),
             QStringLiteral("The missing values were read as 0. A save writes all 128 bytes.")});
    }
    return true;
}

// A new setup in the document: every box shows it, and the file as read is on disk.
void Panel::showLoaded()
{
    if (!std::exchange(m_setupName, {}).isEmpty()) {
        m_fileBox->setPlaceholderText({});
        m_fileBox->setToolTip({});
    }
    m_changedOnDisk = false;
    m_lookedAt = m_document.lastRead();
    showDocument();
    Q_EMIT loaded();
}

void Panel::showDocument()
{
    for (int i = 0; i < m_document.settingCount(); ++i)
        showValue(i);
    Q_EMIT changed();
}

void Panel::showValue(int setting)
{
    QComboBox* box = m_valueBoxes[setting];
    const auto position = m_document.position(setting);
    box->setCurrentIndex(position.value_or(-1));
    // Only a real change: a new font makes the box lay out every entry again.
    if (box->font().italic() != m_document.isEdited(setting)) {
        QFont font = box->font();
        font.setItalic(m_document.isEdited(setting));
        box->setFont(font);
    }
    box->setPlaceholderText(m_document.offListText(setting));
    box->setToolTip(offListNote(setting));
}

QString Panel::offListNote(int setting) const
{
    const auto offList = m_document.offListValue(setting);
    if (!offList)
        return {};
    if (m_document.isEdited(setting))
        return QStringLiteral("%1 is not on this list. A save writes it unless you pick an entry.")
            .arg(*offList);
    return QStringLiteral("The file holds %1, which is not on this list. A save keeps it unless "
                          "you pick an entry.")
        .arg(*offList);
}

void Panel::pick(int setting, int position)
{
    const auto from = m_document.value(setting);
    choose(setting, position);
    if (from != m_document.value(setting))
        Q_EMIT edited(setting, from, m_document.value(setting));
}

void Panel::choose(int setting, std::optional<int> position)
{
    m_document.select(setting, position);
}

void Panel::lookAtDisk(bool byOtherPanel)
{
    if (!m_document.showsFile())
        return;
    const setup::SetupDocument::OnDisk now = m_document.onDiskNow();
    if (now == m_lookedAt && !byOtherPanel)
        return; // nothing new since the last look
    m_lookedAt = now;
    const bool whole = now.size >= setup::SettingRecord::Size;
    if (!byOtherPanel && whole && m_document.editedCount() == 0 && now != m_document.lastRead()) {
        const QString path = m_document.currentFile();
        if (load(path))
            Q_EMIT reported(QStringLiteral("%1 was changed by another program and read again")
                                .arg(platform::shownFileName(QFileInfo(path).fileName())));
        return;
    }
    m_changedOnDisk = now != m_document.lastRead();
    Q_EMIT changed();
}

setup::PanelSnapshot Panel::snapshot() const
{
    return {m_trackBox->currentText(),
            m_document.showsFile()
                ? platform::shownFileName(QFileInfo(m_document.currentFile()).fileName())
                : m_setupName,
            m_document.shownValues()};
}

} // namespace editor
