/*
 * Keeps the setups of a game's track folders as rows of a Qt table, and answers views and sorters
 * from those rows. Scan results come in through addFiles, which matches them by name against the
 * rows of one folder, updates or appends, and drops what the finished pass did not name. Files
 * that exist fill the front of m_rows and gone setups the last m_goneCount rows, so code that
 * deals with real files stops at fileRows(). Rows refer to their track by its index in m_tracks,
 * where entries are added but not taken out. Distances from the reference are measured on demand
 * and cached in the row.
 */
#include "garage/garagemodel.h"

#include "platform/counted.h"
#include "platform/filename.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <numeric>

namespace garage {
namespace {

// A setting's column title: its printout label without the colon ("RF Compound").
QString settingTitle(const setup::Setting& s)
{
    QString title = QLatin1String(s.print.label).trimmed();
    if (title.endsWith(u':'))
        title.chop(1);
    // The second trim is for a space before the colon: "RF Compound :" loses its colon and would
    // otherwise keep a trailing space.
    return title.trimmed();
}

// The time is shown in the local time zone. A file whose time could not be read carries 0 and so
// shows the moment the epoch began.
QString modifiedText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Gives -1, 0 or 1 using nothing but operator<, so it also serves bool and std::optional. False
// sorts before true, and an empty optional before one with a value.
template <class T> int order(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// Both reference vectors get one empty entry a setting here, so they can be indexed before
// setReference is first called. The model keeps a pointer to `game`, which must outlive it.
GarageModel::GarageModel(const setup::Game& game, QObject* parent)
    : QAbstractTableModel(parent), m_game(&game), m_lists(&setup::GameLists::of(game)),
      m_reference(m_lists->count()), m_referencePositions(m_lists->count())
{}

int GarageModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows. The same holds for the
    // columns.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GarageModel::columnCount(const QModelIndex& parent) const
{
    // Seven fixed columns come first, so setting 0 is column 7, and with 10 settings the last
    // column is 16.
    return parent.isValid() ? 0 : FirstSettingColumn + settingCount();
}

QVariant GarageModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The range check also guards the lookups in the game's settings table below, which index by
    // section.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    // This has to come before the test for the display role, which turns away all other roles. The
    // fixed columns have no tooltip and fall through to it.
    if (role == Qt::ToolTipRole && section >= FirstSettingColumn)
        return QLatin1String(m_game->settings[settingOf(section)].code);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TrackColumn:
        return QStringLiteral("Track");
    case FileColumn:
        return QStringLiteral("File");
    case SizeColumn:
        return QStringLiteral("Size");
    case ModifiedColumn:
        return QStringLiteral("Modified");
    case NoteColumn:
        return QStringLiteral("Note");
    case ProblemColumn:
        return QStringLiteral("Problem");
    case StepsColumn:
        return QStringLiteral("Steps from Panel 1");
    default:
        return settingTitle(m_game->settings[settingOf(section)]);
    }
}

QVariant GarageModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return display(row, index.column());
    case Qt::ToolTipRole:
        return toolTip(row, index.column());
    case Qt::TextAlignmentRole:
        // Numbers line up by their last digit.
        if (index.column() == SizeColumn || index.column() == StepsColumn ||
            (index.column() >= FirstSettingColumn &&
             m_game->settings[settingOf(index.column())].list.form != setup::TextForm::Compound))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case PathRole:
        return path(index.row());
    case GoneRole:
        return row.revision != 0;
    case RevisionRole:
        return row.revision;
    default:
        return {};
    }
}

Qt::ItemFlags GarageModel::flags(const QModelIndex& index) const
{
    // An invalid index has column -1, so the test for the file column fails first and isGone is
    // not asked about row -1.
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // A file there is renamed through its name; every setup's note is edited in place.
    const bool renamed = index.column() == FileColumn && !isGone(index.row());
    return renamed || index.column() == NoteColumn ? flags | Qt::ItemIsEditable : flags;
}

// `row` must be the element inside m_rows, not a copy: its row number is worked out from its
// address. The same goes for toolTip.
QString GarageModel::display(const Row& row, int column) const
{
    switch (column) {
    case TrackColumn:
        return m_tracks[row.track].name;
    case FileColumn:
        return row.file.name;
    case SizeColumn:
        return QString::number(row.file.size);
    case ModifiedColumn:
        return modifiedText(row.file.modified);
    case NoteColumn:
        return row.note;
    case ProblemColumn:
        return problem(row);
    case StepsColumn: {
        // Settings on no list are not counted, and marked as a value on no list is.
        const auto steps = stepsFromReference(int(&row - m_rows.data()));
        if (!steps)
            return {};
        // With 12 steps and one setting left out the cell reads "12 ?", with none left out plain
        // "12".
        return steps->leftOut > 0 ? QStringLiteral("%1 ?").arg(steps->steps)
                                  : QString::number(steps->steps);
    }
    default:
        return shownValue(int(&row - m_rows.data()), settingOf(column));
    }
}

QString GarageModel::toolTip(const Row& row, int column) const
{
    if (column == TrackColumn)
        return QDir::toNativeSeparators(m_tracks[row.track].folder.path);
    if (column == NoteColumn)
        return row.note;
    if (column == ProblemColumn)
        return problem(row);
    if (column == StepsColumn)
        return stepsToolTip(int(&row - m_rows.data()));
    if (column == FileColumn && row.revision != 0)
        return QStringLiteral("Deleted: its history keeps it. It was last seen at the time shown.");
    if (column < FirstSettingColumn)
        return {};
    // A setting's cell has a tooltip only when its stored value has no position on the setting's
    // list. An unreadable file has no value and gets none.
    const auto v = value(int(&row - m_rows.data()), settingOf(column));
    if (!v || list(settingOf(column)).positionOf(*v))
        return {};
    return QStringLiteral("The file holds %1, which is not on this list.").arg(*v);
}

// A read error is reported ahead of a short length, since the size says little about a file that
// was not read. A short file still counts as readable: one of 100 bytes gets the second text here,
// while value() goes on returning its fields.
QString GarageModel::problem(const Row& row) const
{
    if (!row.file.problem.isEmpty())
        return QStringLiteral("Cannot be read: %1").arg(row.file.problem);
    if (row.file.size < setup::SettingRecord::Size)
        return QStringLiteral("Holds %1 bytes of 128: the missing values read as 0")
            .arg(row.file.size);
    return {};
}

std::optional<std::int32_t> GarageModel::value(int row, int setting) const
{
    const SetupFile& f = m_rows[row].file;
    if (!f.problem.isEmpty())
        return std::nullopt;
    // Only the setting's own field is read: a sort or filter reads one value of many rows.
    return setup::SettingRecord::field(f.bytes, m_game->settings[setting].field);
}

QString GarageModel::shownValue(int row, int setting) const
{
    const auto v = value(row, setting);
    return v ? list(setting).shownText(*v).trimmed() : QString();
}

QString GarageModel::path(int row) const
{
    const Row& r = m_rows[row];
    return m_tracks[r.track].folder.path + u'/' + r.file.name;
}

QStringList GarageModel::filesOf(const QString& folder) const
{
    QStringList paths;
    // The keys are the folder paths as trackIndex received them, so a lookup by cleaned path finds
    // only folders that were handed in with clean paths.
    const auto track = m_trackByPath.constFind(QDir::cleanPath(folder));
    if (track == m_trackByPath.cend())
        return paths;
    for (int i = 0; i < fileRows(); ++i) {
        if (m_rows[i].track == *track)
            paths.append(path(i));
    }
    return paths;
}

int GarageModel::rowOf(const QString& path) const
{
    // A relative path is resolved against the current directory before the folder is looked up.
    // The file name must then match exactly, letter case included.
    const QFileInfo info(path);
    const QString folder = QDir::cleanPath(info.absolutePath());
    const auto track = m_trackByPath.constFind(folder);
    if (track == m_trackByPath.cend())
        return -1;
    for (int i = 0; i < fileRows(); ++i) {
        if (m_rows[i].track == *track && m_rows[i].file.name == info.fileName())
            return i;
    }
    return -1;
}

QString GarageModel::trackName(int track) const
{
    return m_tracks[track].name;
}

// Catalogue tracks come before add-on tracks and are ordered by their position, so position 3
// precedes position 7 whatever their names are.
bool GarageModel::trackBefore(int a, int b) const
{
    const TrackFolder& x = m_tracks[a].folder;
    const TrackFolder& y = m_tracks[b].folder;
    if (x.isAddOn() != y.isAddOn())
        return !x.isAddOn();
    if (!x.isAddOn())
        return x.catalogue < y.catalogue;
    return m_tracks[a].name.compare(m_tracks[b].name, Qt::CaseInsensitive) < 0;
}

// The chosen column decides first through `c`. A tie, and the track column as a whole, falls
// through to the track and then the file name. The last comparison minds letter case, which gives
// "A" and "a" in one folder a fixed order.
bool GarageModel::lessThan(int column, int a, int b) const
{
    const SetupFile& x = m_rows[a].file;
    const SetupFile& y = m_rows[b].file;
    int c = 0;
    switch (column) {
    case TrackColumn:
        break;
    case FileColumn:
        c = x.name.compare(y.name, Qt::CaseInsensitive);
        break;
    case SizeColumn:
        c = order(x.size, y.size);
        break;
    case ModifiedColumn:
        c = order(x.modified, y.modified);
        break;
    case NoteColumn:
        c = m_rows[a].note.compare(m_rows[b].note, Qt::CaseInsensitive);
        break;
    case ProblemColumn:
        // A whole file has an empty problem text and sorts ahead of those with a problem.
        c = problem(m_rows[a]).compare(problem(m_rows[b]));
        break;
    case StepsColumn:
        c = orderBySteps(a, b);
        break;
    default:
        // Stored numbers are compared, not the shown text, so 9 comes before 10. Files that could
        // not be read have no value and come first.
        c = order(value(a, settingOf(column)), value(b, settingOf(column)));
        break;
    }
    if (c != 0)
        return c < 0;
    const int ta = m_rows[a].track;
    const int tb = m_rows[b].track;
    if (ta != tb)
        return trackBefore(ta, tb);
    c = x.name.compare(y.name, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : x.name < y.name;
}

void GarageModel::setReference(std::vector<std::optional<std::int32_t>> values)
{
    // A shorter list is padded with empty values and a longer one cut, which keeps the later
    // indexing by setting in range and makes the comparison with the old reference fair.
    values.resize(settingCount());
    if (values == m_reference)
        return;
    m_reference = std::move(values);
    m_hasReference = std::ranges::any_of(m_reference, [](const auto& v) { return v.has_value(); });
    // The reference's list positions are looked up once here, so that measuring many rows does not
    // search for them again.
    for (int s = 0; s < settingCount(); ++s)
        m_referencePositions[s] =
            m_reference[s] ? list(s).positionOf(*m_reference[s]) : std::nullopt;
    // Every cached distance was taken from the old reference. This must happen before the signal,
    // because views read the column again in answer to it.
    for (const Row& row : m_rows)
        row.steps = -1;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, StepsColumn), index(rowCount() - 1, StepsColumn));
    Q_EMIT referenceChanged();
}

// Measures a row on first request and keeps the result, which is why the cache fields are mutable.
// Any change to a row's bytes or to the reference must set `steps` back to -1, or the old distance
// stays on show.
std::optional<setup::StepsApart> GarageModel::stepsFromReference(int row) const
{
    const Row& r = m_rows[row];
    if (!m_hasReference || !r.file.problem.isEmpty())
        return std::nullopt;
    if (r.steps < 0) {
        const setup::StepsApart measured = measure(row);
        r.steps = measured.steps;
        r.leftOut = measured.leftOut;
    }
    return setup::StepsApart{r.steps, r.leftOut};
}

// Call this only for a readable row, as stepsFromReference does: the value is dereferenced without
// a test of its own.
setup::StepsApart GarageModel::measure(int row) const
{
    setup::StepsApart out;
    for (int s = 0; s < settingCount(); ++s) {
        const auto v = value(row, s);
        // Equal stored values count as no difference even when the value is on no list.
        if (v == m_reference[s])
            continue;
        const auto position = list(s).positionOf(*v);
        setup::Difference d{.differs = true};
        // The distance is signed: position 7 against a reference at 4 gives 3, and position 2
        // gives -2. Without a position on both sides the difference is passed on with no steps
        // set.
        if (position && m_referencePositions[s])
            d.steps = *position - *m_referencePositions[s];
        out.add(d);
    }
    return out;
}

QString GarageModel::stepsToolTip(int row) const
{
    const auto steps = stepsFromReference(row);
    // No result has two causes. Without a reference the tooltip says so; for an unreadable file it
    // stays empty, as the problem column already tells why.
    if (!steps)
        return m_hasReference ? QString() : QStringLiteral("Panel 1 holds no setup");
    QString text = QStringLiteral("%1 from the setup of panel 1")
                       .arg(platform::counted(steps->steps, "step", "steps"));
    if (steps->leftOut > 0)
        text += QStringLiteral(" (%1 on no list not counted)")
                    .arg(platform::counted(steps->leftOut, "setting", "settings"));
    return text;
}

// Fewest steps first, then fewest settings left out; a row that is not measured goes last.
int GarageModel::orderBySteps(int a, int b) const
{
    const auto x = stepsFromReference(a);
    const auto y = stepsFromReference(b);
    // False sorts before true, so a measured row precedes one that is not. Two unmeasured rows
    // tie, and lessThan goes on to track and name.
    if (!x || !y)
        return order(!x, !y);
    const int c = order(x->steps, y->steps);
    return c != 0 ? c : order(x->leftOut, y->leftOut);
}

QString GarageModel::trackTitle(const TrackFolder& folder) const
{
    return folder.isAddOn() ? QStringLiteral("%1 (add-on track)")
                                  .arg(platform::shownFileName(QFileInfo(folder.path).fileName()))
                            : QLatin1String(m_game->catalogue[folder.catalogue].displayName);
}

// Finds the track by its path or adds it at the end. Indices already handed out stay valid, which
// Row::track and the open pass rely on.
int GarageModel::trackIndex(const TrackFolder& folder)
{
    const auto found = m_trackByPath.constFind(folder.path);
    if (found == m_trackByPath.cend()) {
        m_tracks.push_back({folder, trackTitle(folder), 0});
        m_trackByPath.insert(folder.path, int(m_tracks.size()) - 1);
        return int(m_tracks.size()) - 1;
    }
    Track& track = m_tracks[*found];
    if (track.folder.catalogue != folder.catalogue) {
        // The catalogue's folder came or went beside one in another letter case.
        track.folder = folder;
        track.name = trackTitle(folder);
        Q_EMIT tracksChanged();
        // These start values describe an empty range, so `last` stays -1 when the track has no
        // rows and nothing is signalled. Otherwise one signal spans the first to the last row of
        // the track, with any rows of other tracks between them.
        int first = rowCount();
        int last = -1;
        for (int i = 0; i < rowCount(); ++i) {
            if (m_rows[i].track == *found) {
                first = std::min(first, i);
                last = i;
            }
        }
        if (last >= 0)
            Q_EMIT dataChanged(index(first, TrackColumn), index(last, TrackColumn));
    }
    return *found;
}

void GarageModel::reserve(int rows)
{
    // `rows` is a total, not an addition, and a total below the present size changes nothing.
    m_rows.reserve(std::max<std::size_t>(m_rows.size(), std::size_t(rows)));
}

void GarageModel::addFiles(const TrackFolder& folder, std::vector<SetupFile> files, bool last)
{
    const int track = trackIndex(folder);
    if (m_pass.track != track)
        startPass(track);
    // Row numbers in the pass go out of date when rows are removed between two parts, so they are
    // listed again before any name is looked up.
    if (m_pass.stale)
        listPassRows();
    std::vector<SetupFile> added;
    for (SetupFile& file : files) {
        const auto existing = m_pass.rows.constFind(file.name);
        if (existing == m_pass.rows.cend()) {
            // New files are held back until the loop ends and then inserted together, with one
            // signal for the views.
            added.push_back(std::move(file));
            continue;
        }
        // The mark is set here because update() returns early for an unchanged file, which would
        // then look unnamed and be removed at the end of the pass.
        m_rows[*existing].pass = m_pass.id;
        update(*existing, std::move(file));
    }
    append(track, added);
    if (!last)
        return;
    // If rows a, b and c carry pass 4 and pass 5 names only a and c, b still carries 4 and goes. A
    // last part with no files thus clears a folder that no earlier part of the pass filled.
    std::vector<int> gone;
    for (int i = 0; i < fileRows(); ++i) {
        if (m_rows[i].track == track && m_rows[i].pass != m_pass.id)
            gone.push_back(i);
    }
    // The id is kept when the pass closes, so the next pass gets a new number and cannot take old
    // marks for its own.
    m_pass = {-1, m_pass.id, {}, false};
    removeRows(std::move(gone));
}

void GarageModel::startPass(int track)
{
    m_pass = {track, m_pass.id + 1, {}, false};
    // A track without rows has no names to list, which spares a walk over the whole model for each
    // new folder.
    if (m_tracks[track].rows > 0)
        listPassRows();
}

void GarageModel::listPassRows()
{
    m_pass.rows.clear();
    for (int i = 0; i < fileRows(); ++i) {
        if (m_rows[i].track == m_pass.track)
            m_pass.rows.insert(m_rows[i].file.name, i);
    }
    m_pass.stale = false;
}

void GarageModel::abandonPass()
{
    m_pass = {-1, m_pass.id, {}, false};
}

// The row keeps its note, which is not part of the file. An unchanged file sends no signal and
// keeps its measured steps, so scanning a folder again costs the views little.
void GarageModel::update(int row, SetupFile file)
{
    SetupFile& old = m_rows[row].file;
    if (old.bytes == file.bytes && old.size == file.size && old.modified == file.modified &&
        old.problem == file.problem)
        return;
    old = std::move(file);
    m_rows[row].steps = -1;
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GarageModel::append(int track, std::vector<SetupFile>& files)
{
    if (files.empty())
        return;
    // Before the gone setups, which stay last.
    const int first = fileRows();
    // With 10 rows of which 2 are gone setups, three new files become rows 8 to 10 and the gone
    // ones move to 11 and 12.
    beginInsertRows({}, first, first + int(files.size()) - 1);
    std::vector<Row> rows;
    rows.reserve(files.size());
    for (SetupFile& file : files)
        rows.push_back({std::move(file), track, m_pass.id});
    m_rows.insert(m_rows.begin() + first, std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
    endInsertRows();
    // Counted after the insertion has ended, so whoever hears tracksChanged finds the model
    // complete.
    countRows(track, int(files.size()));
}

bool GarageModel::removeFolder(const QString& folder)
{
    const auto track = m_trackByPath.constFind(QDir::cleanPath(folder));
    if (track == m_trackByPath.cend() || m_tracks[*track].rows == 0)
        return false;
    // The open pass must not go on with row numbers of rows about to be removed. A later part for
    // this folder starts a new pass.
    if (m_pass.track == *track)
        abandonPass();
    std::vector<int> rows;
    for (int i = 0; i < fileRows(); ++i) {
        if (m_rows[i].track == *track)
            rows.push_back(i);
    }
    removeRows(std::move(rows));
    return true;
}

void GarageModel::removeRows(std::vector<int> rows)
{
    // From the end, a run of neighbours at a time, so the rows before stay where they are.
    std::sort(rows.begin(), rows.end());
    // Rows 2, 3, 4 and 7 go as two runs, 7 first and then 2 to 4. Taking the lower run first would
    // shift row 7 before its turn.
    while (!rows.empty()) {
        const int last = rows.back();
        int first = last;
        rows.pop_back();
        while (!rows.empty() && rows.back() == first - 1) {
            first = rows.back();
            rows.pop_back();
        }
        const int track = m_rows[first].track;
        m_pass.stale = true;
        // Gone setups in the run have to be counted before the erase, while their revisions can
        // still be read.
        const int gone = int(std::count_if(m_rows.begin() + first, m_rows.begin() + last + 1,
                                           [](const Row& r) { return r.revision != 0; }));
        beginRemoveRows({}, first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        // Adjusted before endRemoveRows, whose signal lets views ask for rows again: fileRows()
        // must be right by then.
        m_goneCount -= gone;
        endRemoveRows();
        countRows(track, -(last - first + 1));
    }
}

void GarageModel::setGoneSetups(std::vector<GoneSetup> gone)
{
    if (m_goneCount > 0) {
        std::vector<int> rows(m_goneCount);
        std::iota(rows.begin(), rows.end(), fileRows());
        removeRows(std::move(rows));
    }
    if (gone.empty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + int(gone.size()) - 1);
    for (GoneSetup& setup : gone) {
        const int track = trackIndex(setup.folder);
        // The revision is raised to at least 1, since 0 marks a file that exists and would make
        // isGone deny this row.
        m_rows.push_back({std::move(setup.file), track, 0, std::move(setup.note),
                          std::max<qint64>(setup.revision, 1)});
        ++m_goneCount;
        countRows(track, 1);
    }
    endInsertRows();
}

// A file missing from `notes` gets an empty note, so old notes are cleared too. Gone setups are
// passed over, as they bring their own. Only rows whose note differs send a signal.
void GarageModel::setNotes(const QHash<QString, QHash<QString, QString>>& notes)
{
    const QHash<QString, QString> none;
    for (int i = 0; i < fileRows(); ++i) {
        const auto folder = notes.constFind(m_tracks[m_rows[i].track].folder.path);
        const QString note = (folder == notes.cend() ? none : *folder).value(m_rows[i].file.name);
        if (note != m_rows[i].note)
            setNote(i, note);
    }
}

void GarageModel::setNote(int row, const QString& note)
{
    m_rows[row].note = note;
    Q_EMIT dataChanged(index(row, NoteColumn), index(row, NoteColumn));
}

bool GarageModel::problemContains(int row, const QString& text) const
{
    // Most files are whole: no text to make and look through.
    const SetupFile& f = m_rows[row].file;
    // The first two tests repeat the conditions of problem() and must change along with them. A
    // whole file gives false even for an empty `text`.
    return (!f.problem.isEmpty() || f.size < setup::SettingRecord::Size) &&
           problem(m_rows[row]).contains(text, Qt::CaseInsensitive);
}

// Signals only when a track gains its first row or loses its last: going from 0 to 3 or from 5 to
// 0 does, from 3 to 5 does not.
void GarageModel::countRows(int track, int change)
{
    const int before = m_tracks[track].rows;
    m_tracks[track].rows += change;
    if ((before == 0) != (m_tracks[track].rows == 0))
        Q_EMIT tracksChanged();
}

} // namespace garage
