#include "setup/valuelist.h"

#include <QVarLengthArray>

#include <algorithm>

namespace setup {

namespace {

// patternText's text of `units` between `lead` and `suffix`, made as one string: a window makes
// its lists' thousand entries as it opens.
QString numberWithin(QStringView lead, std::int64_t units, int decimals, int minDigits,
                     QStringView suffix)
{
    const bool negative = units < 0;
    // Magnitude as unsigned, so the most negative value needs no special case.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    const int width = std::max(minDigits + decimals, 1);
    // From the last digit back: at least `width` digits, the point before the last `decimals`,
    // the sign. A number has at most 20 digits.
    QVarLengthArray<char16_t, 64> text(std::max(width, 20) + 2);
    char16_t* const end = text.data() + text.size();
    char16_t* at = end;
    int written = 0;
    while (magnitude != 0 || written < width) {
        if (written == decimals && decimals > 0)
            *--at = u'.';
        *--at = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
        ++written;
    }
    if (written == decimals && decimals > 0)
        *--at = u'.';
    if (negative)
        *--at = u'-';
    QString result;
    result.reserve(lead.size() + (end - at) + suffix.size());
    result.append(lead).append(QStringView(at, end - at)).append(suffix);
    return result;
}

} // namespace

QString patternText(std::int64_t units, int decimals, int minDigits)
{
    return numberWithin({}, units, decimals, minDigits, {});
}

QString numberText(std::int64_t n)
{
    return numberWithin(u" ", n, 0, 1, {});
}

ValueList::ValueList(const ListSpec& spec) : m_spec(spec)
{
    static const QString compounds[CompoundCount] = {
        QStringLiteral("Soft"), QStringLiteral("Medium"), QStringLiteral("Hard")};
    const QString suffix = QString::fromLatin1(spec.suffix);
    m_texts.reserve(spec.count);
    for (int i = 0; i < spec.count; ++i) {
        const std::int64_t shown = spec.shownFirst + std::int64_t{i} * spec.shownStep;
        switch (spec.form) {
        case TextForm::Compound:
            m_texts.append(compounds[i]);
            break;
        case TextForm::NumberText:
            m_texts.append(numberWithin(u" ", shown, 0, 1, suffix));
            break;
        case TextForm::Pattern:
            m_texts.append(numberWithin({}, shown, spec.decimals, spec.minDigits, suffix));
            break;
        }
    }
}

std::optional<int> ValueList::positionOf(std::int64_t value) const
{
    const std::int64_t offset = value - m_spec.first;
    if (offset < 0 || offset % m_spec.step != 0)
        return std::nullopt;
    const std::int64_t position = offset / m_spec.step;
    if (position >= m_spec.count)
        return std::nullopt;
    return static_cast<int>(position);
}

QString ValueList::shownText(std::int64_t value) const
{
    const auto position = positionOf(value);
    return position ? m_texts[*position] : QString::number(value) + QStringLiteral(" ?");
}

} // namespace setup
