/*
 * Turns the stored values of a setting into the texts of a list and finds a value's place in it.
 * The texts are built once from the spec. Stored values and shown numbers run in parallel, each
 * with its own first value and step, and the position in the list links them.
 */
#include "editor/valuelist.h"

namespace editor {

// Writes a whole number of smallest units as a decimal. For -5 with 2 decimals and 1 minimum
// digit, "5" is padded to width 3 as "005", the point makes it "0.05", and the sign goes on last:
// "-0.05".
QString patternText(std::int64_t units, int decimals, int minDigits)
{
    const bool negative = units < 0;
    // Magnitude as unsigned, so the most negative value needs no special case.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    QString digits = QString::number(magnitude);
    const int width = minDigits + decimals;
    if (digits.size() < width)
        digits.prepend(QString(width - digits.size(), u'0'));
    if (decimals > 0)
        digits.insert(digits.size() - decimals, u'.');
    return negative ? u'-' + digits : digits;
}

QString numberText(std::int64_t n)
{
    // The space is put before a minus sign too: 7 gives " 7" and -7 gives " -7".
    return u' ' + QString::number(n);
}

ValueList::ValueList(const ListSpec& spec) : m_spec(spec)
{
    static const QString compounds[compoundCount] = {
        QStringLiteral("Soft"), QStringLiteral("Medium"), QStringLiteral("Hard")};
    const QString suffix = QString::fromLatin1(spec.suffix);
    m_texts.reserve(spec.count);
    for (int i = 0; i < spec.count; ++i) {
        // Widening `i` first makes the product 64-bit, so it cannot overflow an int.
        const std::int64_t shown = spec.shownFirst + std::int64_t{i} * spec.shownStep;
        switch (spec.form) {
        case TextForm::Compound:
            // The position itself picks the name, so a spec of this form must not count more than
            // compoundCount entries.
            m_texts.append(compounds[i]);
            break;
        case TextForm::NumberText:
            m_texts.append(numberText(shown) + suffix);
            break;
        case TextForm::Pattern:
            m_texts.append(patternText(shown, spec.decimals, spec.minDigits) + suffix);
            break;
        }
    }
}

std::optional<int> ValueList::positionOf(std::int64_t value) const
{
    // With first 10, step 5 and count 4 the list holds 10, 15, 20 and 25. Then 20 gives position
    // 2, 22 falls between two steps, and 30 gives position 4, which is past the end. The step must
    // not be zero.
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
    // A value outside the list is shown as its raw stored number with a mark, such as "22 ?",
    // without the suffix or decimals of the list's own texts.
    return position ? m_texts[*position] : QString::number(value) + QStringLiteral(" ?");
}

} // namespace editor
