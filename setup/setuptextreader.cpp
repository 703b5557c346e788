/*
 * Reads setting values out of free text or "label=value" arguments, and words the labels, ranges
 * and changes shown to the user. The constructor builds the lookup tables once from the game:
 * names sorted longest first, and for each setting its squeezed list texts and units. Both read
 * methods then find a setting by name, pass the remaining text to valueOf and record the result in
 * a SetupReading, which they finish before returning it. Matching relies on both sides being
 * squeezed alike, so a change to squeezed affects the tables and the lookups together.
 */
#include "setup/setuptextreader.h"

#include "setup/gamelists.h"
#include "setup/printout.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace setup {
namespace {

// Quoted places of problems are cut to this many characters.
constexpr qsizetype QuotedLength = 60;

// Without any blank, in folded case: how a value is matched.
QString squeezed(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Dropping blanks and folding case gives "46 PSI" and "46psi" the same key.
        if (!c.isSpace())
            out.append(c.toCaseFolded());
    }
    return out;
}

QString quoted(QStringView text)
{
    const QString simple = text.toString().simplified();
    const bool cut = simple.size() > QuotedLength;
    // The cut keeps 57 characters and adds three dots, so the text between the quotes never
    // exceeds QuotedLength.
    return u'"' + (cut ? simple.left(QuotedLength - 3) + QStringLiteral("...") : simple) + u'"';
}

// A label without its colon and blanks.
QString bareLabel(QStringView label)
{
    QString simple = label.toString().simplified();
    if (simple.endsWith(u':'))
        simple.chop(1);
    // Simplified again because a blank may have stood before the colon: "Boost Level :" would
    // otherwise keep one at its end.
    return simple.simplified();
}

bool isSeparator(QChar c)
{
    return c == u':' || c == u'=';
}

// Whether a label ends where `rest` begins: at the end, a blank, a colon or "=".
bool endsLabel(QStringView rest)
{
    // Keeps a label from matching the start of a longer word: "RF Camber" fits "RF Camber 2" but
    // not "RF Cambers".
    return rest.isEmpty() || rest.front() == u' ' || isSeparator(rest.front());
}

bool startsLikeNumber(QStringView text)
{
    return !text.isEmpty() && (text.front().isDigit() || text.front() == u'-' ||
                               text.front() == u'+' || text.front() == u'.');
}

// Digits with an optional sign.
bool isInteger(QStringView text)
{
    const QStringView digits = text.startsWith(u'-') || text.startsWith(u'+') ? text.mid(1) : text;
    return !digits.isEmpty() &&
           std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
}

// How many letters must be added, left out or changed to make `a` into `b`.
int editDistance(const QString& a, const QString& b)
{
    // One row of the usual distance table is enough: row[j] is the cost of turning the letters of
    // `a` read so far into the first j letters of `b`. `diagonal` saves the previous row's entry
    // at j - 1 before it is overwritten. Two swapped letters cost 2, as in "camber" and "cambre".
    std::vector<int> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

// "A, B or C".
QString oneOf(QStringList words)
{
    // takeLast needs at least one word, so callers must not pass an empty list.
    const QString last = words.takeLast();
    return words.isEmpty() ? last
                           : words.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// A label without the wheel it begins with: "RF Camber" gives "Camber".
QString withoutWheel(const QString& label)
{
    for (const char* wheel : {"RF ", "RR ", "LR ", "LF "}) {
        // Each prefix is two letters and a blank, which is why three characters are dropped.
        if (label.startsWith(QLatin1String(wheel)))
            return label.mid(3);
    }
    return label;
}

// The lines of a text, ended by a line break of Unix, DOS or old Macs.
std::vector<QStringView> linesOf(QStringView text)
{
    // The views point into `text`, which must outlive them. Empty lines are kept, so that the
    // numbers counted in read match the lines of the text.
    std::vector<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        lines.push_back(text.mid(start, i - start));
        // A "\r\n" pair is one break; counted as two, it would add an empty line and shift the
        // later line numbers.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.mid(start));
    return lines;
}

} // namespace

QString printedLabel(const Setting& setting)
{
    return bareLabel(QString::fromLatin1(setting.print.label));
}

QStringList windowLabels(const Game& game, int setting)
{
    const Setting& s = game.settings[setting];
    if (s.place.block == Block::Lower)
        return {bareLabel(QString::fromLatin1(s.label))};
    const QString wheel = bareLabel(QString::fromLatin1(wheelLabels[s.place.row])) + u' ';
    // "RF Camber:" heads the cambers of both front wheels.
    const QString heading = bareLabel(QString::fromLatin1(game.names.tyreHeadings[s.place.column]));
    // The heading loses its own wheel first, so the left front row gives "Left Front Camber" and
    // not "Left Front RF Camber".
    return {wheel + withoutWheel(heading), wheel + withoutWheel(printedLabel(s))};
}

QStringList changeLines(const Game& game, const QStringList& before, const QStringList& after)
{
    QStringList lines;
    for (int i = 0; i < int(game.settings.size()); ++i) {
        // value(i) gives an empty text past the end of a list, so a short or empty `before` shows
        // as "none".
        const QString from = before.value(i).trimmed();
        const QString to = after.value(i).trimmed();
        if (from == to)
            continue;
        QString unit = QString::fromLatin1(game.settings[i].print.unit.text).trimmed();
        // The unit's own full stop goes, since the line gets one at its end.
        if (unit.endsWith(u'.'))
            unit.chop(1);
        QString line = QStringLiteral("%1: %2 -> %3")
                           .arg(printedLabel(game.settings[i]),
                                from.isEmpty() ? QStringLiteral("none") : from, to);
        if (!unit.isEmpty())
            line += u' ' + unit;
        // A value on no list ends in its mark.
        lines << (line.endsWith(u'?') ? line : line + u'.');
    }
    return lines;
}

SetupTextReader::SetupTextReader(const Game& game) : m_game(&game)
{
    const GameLists& lists = GameLists::of(game);
    for (std::size_t i = 0; i < game.settings.size(); ++i) {
        const Setting& s = game.settings[i];
        m_labels.push_back(printedLabel(s));
        Texts texts{{}, {}, s.field};
        const ValueList& list = lists.list(int(i));
        const QString suffix = squeezed(QString::fromLatin1(s.list.suffix));
        for (int p = 0; p < list.count(); ++p) {
            const QString text = squeezed(list.text(p));
            // insert replaces an earlier value under the same key, so of two entries with equal
            // squeezed text the later one counts.
            texts.entries.insert(text, list.value(p));
            // valueOf may strip the suffix as a unit before its lookup, and a user may leave it
            // out. With a suffix "lb", the entry "30 lb" is therefore found as "30lb" and as "30".
            if (!suffix.isEmpty() && text.endsWith(suffix))
                texts.entries.insert(text.chopped(suffix.size()), list.value(p));
        }
        for (const char* unit : {s.print.unit.text, s.print.compareUnit.text}) {
            const QString u = squeezed(QString::fromLatin1(unit));
            // A unit with a full stop is stored with and without it. The empty text stands for no
            // second form and is removed below; left in, it would match the end of every value.
            if (!u.isEmpty())
                texts.units << u << (u.endsWith(u'.') ? u.chopped(1) : QString());
        }
        texts.units.removeAll(QString());
        texts.units.removeDuplicates();
        // valueOf takes off the first unit that fits. With "lb" before "ft-lb", "10ft-lb" would
        // become "10ft-" and match nothing.
        std::sort(texts.units.begin(), texts.units.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        m_texts.push_back(std::move(texts));
        addNames(int(i));
    }
    // Sorted only after all names are in, because readLine takes the first that fits. The stable
    // sort keeps names of equal length in the order of the settings.
    std::stable_sort(m_names.begin(), m_names.end(),
                     [](const Name& a, const Name& b) { return a.text.size() > b.text.size(); });
}

void SetupTextReader::addNames(int setting)
{
    for (const QString& name : QStringList{m_labels[setting]} + windowLabels(*m_game, setting)) {
        const bool known = std::any_of(m_names.begin(), m_names.end(), [&](const Name& n) {
            return n.text.compare(name, Qt::CaseInsensitive) == 0;
        });
        // A name already taken stays with the setting that claimed it first, so each name leads to
        // one setting.
        if (!known)
            m_names.push_back({name, setting});
    }
}

int SetupTextReader::settingLabelled(QStringView label) const
{
    const QString wanted = bareLabel(label);
    for (const Name& name : m_names) {
        if (wanted.compare(name.text, Qt::CaseInsensitive) == 0)
            return name.setting;
    }
    return -1;
}

// Why `label` names no setting, with the labels nearest to it.
QString SetupTextReader::unknownLabel(QStringView label) const
{
    const QString wanted = bareLabel(label);
    const QString key = squeezed(wanted);
    // A quarter of the letters may differ, but at least one. "rfpresure" has 9 letters, so up to 2
    // edits are allowed, and "RF Pressure" is found at distance 1.
    int best = std::max(1, int(key.size()) / 4); // the most letters a slip of the fingers changes
    QStringList nearest;
    for (const Name& name : m_names) {
        const int distance = editDistance(key, squeezed(name.text));
        if (distance > best)
            continue;
        // A closer name drops those found so far, while names at the same distance are all
        // offered.
        if (distance < best)
            nearest.clear();
        best = distance;
        nearest << quoted(name.text);
    }
    const QString unknown = QStringLiteral("no setting is labelled %1").arg(quoted(wanted));
    return nearest.isEmpty() ? unknown + u'.'
                             : unknown + QStringLiteral("; did you mean %1?").arg(oneOf(nearest));
}

QString SetupTextReader::rangeOf(int setting) const
{
    const ValueList& list = GameLists::of(*m_game).list(setting);
    const Setting& s = m_game->settings[setting];
    // Compounds are words without a range between them, so each is listed; other forms are told by
    // their first and last entries, which needs a list that is not empty.
    if (s.list.form == TextForm::Compound) {
        QStringList words;
        for (const QString& text : list.texts())
            words << text.trimmed();
        return oneOf(words);
    }
    QString unit = QString::fromLatin1(s.print.unit.text).trimmed();
    if (unit.endsWith(u'.'))
        unit.chop(1);
    const QString range =
        list.text(0).trimmed() + QStringLiteral(" to ") + list.text(list.count() - 1).trimmed();
    return unit.isEmpty() ? range : range + u' ' + unit;
}

ValueText SetupTextReader::valueOf(int setting, QStringView text) const
{
    const Texts& texts = m_texts[setting];
    QString value = squeezed(text);
    for (const QString& unit : texts.units) {
        if (value.endsWith(unit)) {
            value.chop(unit.size());
            break;
        }
    }
    // Neither a value nor a problem: the callers decide. readLine passes over such a line, while
    // readAssignments refuses it.
    if (value.isEmpty())
        return {};
    if (const auto entry = texts.entries.constFind(value); entry != texts.entries.cend())
        return {*entry, {}};
    // Tried after the list, and only with the mark. The number is taken as stored, without asking
    // whether a list entry has it too, so a JSON raw number that is on the list also passes here.
    if (value.endsWith(u'?') && isInteger(QStringView(value).chopped(1)))
        return offListValue(setting, QStringView(value).chopped(1));
    return {std::nullopt, QStringLiteral("%1 is not on the list of %2: %3.")
                              .arg(quoted(text), m_labels[setting], rangeOf(setting))};
}

// A number written as a box shows a value on no list: that value, when the field can hold it.
ValueText SetupTextReader::offListValue(int setting, QStringView number) const
{
    const bool word = m_texts[setting].field.isWord();
    const qint64 low =
        word ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int32_t>::min();
    const qint64 high =
        word ? std::numeric_limits<std::int16_t>::max() : std::numeric_limits<std::int32_t>::max();
    bool ok = false;
    // Parsed in 64 bits so that 3000000000 is compared with the limits instead of wrapping; a
    // number too long even for that clears `ok`. A word field takes -32768 to 32767.
    const qint64 value = number.toLongLong(&ok);
    if (!ok || value < low || value > high)
        return {std::nullopt, QStringLiteral("%1 ? does not fit in the file's field for %2, which "
                                             "holds %3 to %4.")
                                  .arg(number.toString(), m_labels[setting])
                                  .arg(low)
                                  .arg(high)};
    return {static_cast<std::int32_t>(value), {}};
}

QStringList SetupTextReader::labelsNotGiven(const SetupReading& reading) const
{
    QStringList labels;
    for (int i = 0; i < settingCount(); ++i) {
        // A reading finished with problems has no values left, so every label is returned for it.
        if (!reading.values()[i])
            labels.append(m_labels[i]);
    }
    return labels;
}

SetupReading SetupTextReader::read(QStringView text) const
{
    SetupReading reading(settingCount());
    int number = 0;
    for (QStringView line : linesOf(text))
        readLine(line, ++number, reading);
    reading.finish(QStringLiteral("The text holds no setting line with a value."));
    return reading;
}

void SetupTextReader::readLine(QStringView line, int number, SetupReading& reading) const
{
    const QString simple = line.toString().simplified();
    for (const auto& [label, i] : m_names) {
        if (!simple.startsWith(label, Qt::CaseInsensitive))
            continue;
        QStringView rest = QStringView(simple).mid(label.size());
        // Goes on to the next name instead of giving up, since a shorter label may still fit the
        // line.
        if (!endsLabel(rest))
            continue;
        rest = rest.trimmed();
        const bool separated = !rest.isEmpty() && isSeparator(rest.front());
        if (separated)
            rest = rest.mid(1).trimmed();
        // For "RF Pressure: 51 psi" the rest is "51 psi", which valueOf squeezes, strips of its
        // unit and looks up as "51". "RF Pressure felt low" gives no value and is passed over
        // below, but a number not on the list is still reported.
        const ValueText v = valueOf(i, rest);
        // Without a colon, a line that goes on in words is the post's own text.
        if (!separated && !v.value && !startsLikeNumber(rest))
            return;
        const QString where = QStringLiteral("Line %1 %2").arg(number).arg(quoted(simple));
        if (!v.problem.isEmpty())
            reading.refuse(where, v.problem);
        else if (v.value)
            reading.give(i, *v.value, where, m_labels[i]);
        // The longest fitting label settles the line, so no shorter one may claim it.
        return;
    }
}

SetupReading SetupTextReader::readAssignments(const QStringList& assignments) const
{
    SetupReading reading(settingCount());
    for (const QString& a : assignments) {
        const QString where = quoted(a);
        const qsizetype equals = a.indexOf(u'=');
        // The first "=" divides the argument, so any later one belongs to the value. Without one,
        // -1 is only a filler, and the test for `equals` must come before the test for `setting`.
        const int setting = equals < 0 ? -1 : settingLabelled(QStringView(a).left(equals));
        if (equals < 0) {
            reading.refuse(where, QStringLiteral("a setting is given as LABEL=VALUE."));
        } else if (setting < 0) {
            reading.refuse(where, unknownLabel(QStringView(a).left(equals)));
        } else if (const ValueText v = valueOf(setting, QStringView(a).mid(equals + 1)); v.value) {
            reading.give(setting, *v.value, where, m_labels[setting]);
        } else {
            // `v` from the condition above is still in scope here. An empty problem means the
            // value was blank or only a unit, which an assignment, unlike a line of text, may not
            // be.
            reading.refuse(where,
                           v.problem.isEmpty()
                               ? QStringLiteral("%1 is given no value.").arg(m_labels[setting])
                               : v.problem);
        }
    }
    reading.finish(QStringLiteral("No setting is given."));
    return reading;
}

} // namespace setup
