#include "setup/setuptextreader.h"

#include "setup/gamelists.h"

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
        if (!c.isSpace())
            out.append(c.toCaseFolded());
    }
    return out;
}

QString quoted(QStringView text)
{
    const QString simple = text.toString().simplified();
    const bool cut = simple.size() > QuotedLength;
    return u'"' + (cut ? simple.left(QuotedLength - 3) + QStringLiteral("...") : simple) + u'"';
}

// A label without its colon and blanks.
QString bareLabel(QStringView label)
{
    QString simple = label.toString().simplified();
    if (simple.endsWith(u':'))
        simple.chop(1);
    return simple.simplified();
}

bool isSeparator(QChar c)
{
    return c == u':' || c == u'=';
}

// Whether a label ends where `rest` begins: at the end, a blank, a colon or "=".
bool endsLabel(QStringView rest)
{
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

// The lines of a text, ended by a line break of Unix, DOS or old Macs.
std::vector<QStringView> linesOf(QStringView text)
{
    std::vector<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        lines.push_back(text.mid(start, i - start));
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
            texts.entries.insert(text, list.value(p));
            if (!suffix.isEmpty() && text.endsWith(suffix))
                texts.entries.insert(text.chopped(suffix.size()), list.value(p));
        }
        for (const char* unit : {s.print.unit.text, s.print.compareUnit.text}) {
            const QString u = squeezed(QString::fromLatin1(unit));
            if (!u.isEmpty())
                texts.units << u << (u.endsWith(u'.') ? u.chopped(1) : QString());
        }
        texts.units.removeAll(QString());
        texts.units.removeDuplicates();
        std::sort(texts.units.begin(), texts.units.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        m_texts.push_back(std::move(texts));
    }
    m_longestFirst.resize(m_labels.size());
    std::iota(m_longestFirst.begin(), m_longestFirst.end(), 0);
    std::stable_sort(m_longestFirst.begin(), m_longestFirst.end(),
                     [this](int a, int b) { return m_labels[a].size() > m_labels[b].size(); });
}

int SetupTextReader::settingLabelled(QStringView label) const
{
    const QString wanted = bareLabel(label);
    for (int i = 0; i < settingCount(); ++i) {
        if (wanted.compare(m_labels[i], Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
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
    if (value.isEmpty())
        return {};
    if (const auto entry = texts.entries.constFind(value); entry != texts.entries.cend())
        return {*entry, {}};
    if (value.endsWith(u'?') && isInteger(QStringView(value).chopped(1)))
        return offListValue(setting, QStringView(value).chopped(1));
    return {std::nullopt,
            QStringLiteral("%1 is not on the list of %2.").arg(quoted(text), m_labels[setting])};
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
    for (int i : m_longestFirst) {
        const QString& label = m_labels[i];
        if (!simple.startsWith(label, Qt::CaseInsensitive))
            continue;
        QStringView rest = QStringView(simple).mid(label.size());
        if (!endsLabel(rest))
            continue;
        rest = rest.trimmed();
        const bool separated = !rest.isEmpty() && isSeparator(rest.front());
        if (separated)
            rest = rest.mid(1).trimmed();
        const ValueText v = valueOf(i, rest);
        // Without a colon, a line that goes on in words is the post's own text.
        if (!separated && !v.value && !startsLikeNumber(rest))
            return;
        const QString where = QStringLiteral("Line %1 %2").arg(number).arg(quoted(simple));
        if (!v.problem.isEmpty())
            reading.refuse(where, v.problem);
        else if (v.value)
            reading.give(i, *v.value, where, label);
        return;
    }
}

SetupReading SetupTextReader::readAssignments(const QStringList& assignments) const
{
    SetupReading reading(settingCount());
    for (const QString& a : assignments) {
        const QString where = quoted(a);
        const qsizetype equals = a.indexOf(u'=');
        const int setting = equals < 0 ? -1 : settingLabelled(QStringView(a).left(equals));
        if (equals < 0) {
            reading.refuse(where, QStringLiteral("a setting is given as LABEL=VALUE."));
        } else if (setting < 0) {
            reading.refuse(where, QStringLiteral("no setting is labelled %1.")
                                      .arg(quoted(bareLabel(QStringView(a).left(equals)))));
        } else if (const ValueText v = valueOf(setting, QStringView(a).mid(equals + 1)); v.value) {
            reading.give(setting, *v.value, where, m_labels[setting]);
        } else {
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
