#include "editor/panel.h"

#include "editor/unsavedquestion.h"
#include "platform/filehead.h"
#include "platform/filename.h"
#include "platform/helpviewer.h"
#include "platform/messagebox.h"
#include "platform/savedialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace editor {
namespace {

// A path or name as the messages show it.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(platform::shownFileName(path));
}

bool sameFolder(const QString& a, const QString& b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

void name(QComboBox* box, const QString& name, int helpTopic)
{
    box->setObjectName(name);
    box->setEditable(false);
    platform::setHelpTopic(box, helpTopic);
}

// A value box sized for its widest entry, found by length, so that sizing it does not measure
// every entry each time the layout asks.
class ValueBox : public QComboBox
{
public:
    ValueBox(QWidget* parent, const QStringList& entries) : QComboBox(parent)
    {
        for (const QString& t : entries) {
            if (t.size() > m_widest.size())
                m_widest = t;
        }
    }

    QSize sizeHint() const override
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        QFont upright = font(); // the same size whether or not the entry is in italics
        upright.setItalic(false);
        const QFontMetrics fm(upright);
        const QSize text(fm.horizontalAdvance(m_widest) + fm.averageCharWidth(), fm.height());
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QString m_widest;
};

// The entries of a list as one read-only model that every box of that list shares: the lists
// never change, and a box then builds no items of its own.
QAbstractItemModel* sharedEntries(const ListSpec& spec, const ValueList& list)
{
    static QHash<const ListSpec*, QStringListModel*> models;
    QStringListModel*& model = models[&spec];
    if (!model)
        model = new QStringListModel(list.texts(), qApp);
    return model;
}

} // namespace

Panel::Panel(const Game& game, int number, QString gameFolder, QWidget* window)
    : QObject(window), m_game(game), m_number(number), m_gameFolder(std::move(gameFolder)),
      m_window(window), m_model(game)
{
    m_trackBox = new QComboBox(window);
    m_fileBox = new QComboBox(window);
    name(m_trackBox, objectName(QStringLiteral("cboTracks")), game.trackHelpTopic);
    name(m_fileBox, objectName(QStringLiteral("cboFiles")), game.fileHelpTopic);
    // Sized by a number of characters: a track may hold thousands of files.
    for (QComboBox* box : {m_trackBox, m_fileBox})
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(m_trackBox, &QComboBox::activated, this, &Panel::selectTrack);
    connect(m_fileBox, &QComboBox::activated, this, &Panel::selectFile);

    m_valueBoxes.reserve(game.settings.size());
    for (int i = 0; i < m_model.settingCount(); ++i) {
        const Setting& s = game.settings[i];
        QComboBox* box = new ValueBox(window, m_model.list(i).texts());
        name(box, objectName(QStringLiteral("cbo") + QLatin1String(s.code)), s.helpTopic);
        box->setModel(sharedEntries(s.list, m_model.list(i)));
        box->setCurrentIndex(-1);
        connect(box, &QComboBox::activated, this, [this, i](int position) { pick(i, position); });
        m_valueBoxes.push_back(box);
    }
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
    m_tracks = tracks::initTracks(m_game.catalogue, m_gameFolder);
    m_trackBox->clear();
    m_trackBox->addItems(m_tracks.names);
    m_track = -1;
    if (m_tracks.count() > 0) {
        m_trackBox->setCurrentIndex(0);
        openTrack(0);
    }
}

void Panel::selectTrack(int position)
{
    if (position < 0 || position >= m_tracks.count())
        return;
    if (!settleUnsaved(m_window, {this})) {
        m_trackBox->setCurrentIndex(m_track);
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
        m_trackBox->setCurrentIndex(m_track);
        return;
    }
    m_track = position;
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
    for (const QString& name : m_files.names())
        m_fileBox->addItem(platform::shownFileName(name));
    m_fileBox->setCurrentIndex(-1);
}

void Panel::selectFile(int position)
{
    // A Save As of the question may list a new file: the pick is its name.
    const QString picked = m_files.names().value(position);
    if (!settleUnsaved(m_window, {this})) {
        m_fileBox->setCurrentIndex(m_files.selected());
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
    if (former >= 0 && sameFolder(QFileInfo(shown).absolutePath(), m_files.folder())) {
        m_files.setSelected(int(former));
        m_fileBox->setCurrentIndex(int(former));
    } else {
        m_files.setSelected(-1);
        m_fileBox->setCurrentIndex(-1);
        (void)load(QString());
    }
}

bool Panel::openSetup(int position, const QString& name)
{
    if (position < 0 || position >= m_tracks.count() || !settleUnsaved(m_window, {this}))
        return false;
    if (position != m_track ||
        !sameFolder(m_files.folder(),
                    tracks::trackFolder(m_gameFolder, m_tracks.folders[position])))
        openTrack(position);
    else
        refreshFiles();
    const auto file = m_files.names().indexOf(name);
    if (position != m_track || file < 0)
        return false;
    if (file != m_files.selected() || m_model.editedCount() > 0)
        openFile(int(file));
    return m_files.selected() == file;
}

void Panel::refreshFiles()
{
    if (!m_files.refresh().ok())
        return;
    const auto shown = m_files.names().indexOf(QFileInfo(m_model.currentFile()).fileName());
    const bool here =
        shown >= 0 && sameFolder(QFileInfo(m_model.currentFile()).absolutePath(), m_files.folder());
    m_files.setSelected(here ? int(shown) : -1);
    fillFileBox();
    m_fileBox->setCurrentIndex(m_files.selected());
}

void Panel::followFile(const QString& path)
{
    m_model.followFile(path);
    m_lookedAt = m_model.lastRead();
    refreshFiles();
    Q_EMIT moved();
    Q_EMIT changed();
}

void Panel::dropFile()
{
    m_model.dropFile();
    m_changedOnDisk = false;
    m_lookedAt = {};
    refreshFiles();
    showModel();
    Q_EMIT moved();
}

bool Panel::load(const QString& path)
{
    const LoadResult result = m_model.initDisplay(path);
    if (!result.ok()) {
        platform::message(
            m_window, QStringLiteral("Cannot Read Setting File"),
            {QStringLiteral("\"%1\" could not be read: %2").arg(native(path), result.error()),
             m_model.showsFile() ? QStringLiteral("The panel still shows \"%1\".")
                                       .arg(native(QFileInfo(m_model.currentFile()).fileName()))
                                 : QStringLiteral("The panel shows no file.")});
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

bool Panel::refuseWithoutFile()
{
    if (m_model.showsFile())
        return false;
    platform::message(m_window, QStringLiteral("Nothing to Save"),
                      {QStringLiteral("Panel %1 shows no setting file.").arg(m_number),
                       QStringLiteral("Pick a track and a setting file first.")});
    return true;
}

bool Panel::saveTo(const QString& path)
{
    const platform::WriteResult result = m_model.saveFileAs(path);
    if (!result.ok()) {
        platform::message(
            m_window, QStringLiteral("Cannot Save Setting File"),
            {QStringLiteral("\"%1\" could not be written: %2").arg(native(path), result.error()),
             result.fileChanged ? QStringLiteral("The file may now hold part of the new values.")
                                : QStringLiteral("Nothing was saved.")});
        return false;
    }
    if (platform::sameFile(path, m_model.currentFile())) {
        m_changedOnDisk = false;
        m_lookedAt = m_model.lastRead();
    }
    showModel(); // the marks of unsaved changes go
    Q_EMIT saved(path);
    return true;
}

bool Panel::mayOverwriteShown()
{
    if (!m_model.changedOnDisk())
        return true;
    using platform::Answer;
    const Answer answer = platform::choose(
        m_window, QStringLiteral("Setting File Changed"),
        {QStringLiteral("\"%1\" has changed on disk since panel %2 read it.")
             .arg(shownPath())
             .arg(m_number),
         QStringLiteral("Overwrite writes every value the panel shows over it. Reload shows the "
                        "file as it is now and drops the panel's changes.")},
        {Answer::Overwrite, Answer::Reload});
    if (answer == Answer::Reload)
        (void)load(m_model.currentFile());
    return answer == Answer::Overwrite;
}

void Panel::lookAtDisk(bool byOtherPanel)
{
    if (!m_model.showsFile())
        return;
    const PanelModel::OnDisk now = m_model.onDiskNow();
    if (now == m_lookedAt && !byOtherPanel)
        return; // nothing new since the last look
    m_lookedAt = now;
    const bool whole = now.size >= SettingRecord::Size;
    if (!byOtherPanel && whole && m_model.editedCount() == 0 && now != m_model.lastRead()) {
        (void)load(m_model.currentFile());
        return;
    }
    m_changedOnDisk = now != m_model.lastRead();
    Q_EMIT changed();
}

bool Panel::save()
{
    return !refuseWithoutFile() && mayOverwriteShown() && saveTo(m_model.currentFile());
}

bool Panel::saveAs()
{
    if (refuseWithoutFile())
        return false;
    const QString path = platform::getSaveFileName(
        m_window, {QStringLiteral("Save Setting File %1 As").arg(m_number), m_files.folder(),
                   QStringLiteral("Setting files (*.stg)"), QStringLiteral("stg")});
    if (path.isEmpty())
        return false;
    if (platform::sameFile(path, m_model.currentFile()) && !mayOverwriteShown())
        return false;
    if (!saveTo(path))
        return false;
    // Saved into the track's own folder and listed there: the panel shows it. Anywhere else it
    // still shows its file, whose changes stay unsaved.
    if (sameFolder(QFileInfo(path).absolutePath(), m_files.folder()) && m_files.refresh().ok()) {
        fillFileBox();
        const auto saved = m_files.names().indexOf(QFileInfo(path).fileName());
        if (saved >= 0) {
            m_fileBox->setCurrentIndex(int(saved));
            openFile(int(saved));
        } else {
            m_fileBox->setCurrentIndex(m_files.selected());
        }
    }
    return true;
}

PanelSnapshot Panel::snapshot() const
{
    PanelSnapshot s{m_trackBox->currentText(), platform::shownFileName(m_files.selectedName()), {}};
    for (int i = 0; i < m_model.settingCount(); ++i)
        s.shown.append(m_model.shownValue(i));
    return s;
}

} // namespace editor
