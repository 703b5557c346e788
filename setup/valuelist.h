#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace setup {

// "Soft", "Medium" and "Hard": the most entries a compound list has.
inline constexpr int CompoundCount = 3;

// How an entry's text is written.
enum class TextForm
{
    Compound,   // "Soft", "Medium", "Hard"
    NumberText, // one blank, then the digits: " 30"
    Pattern,    // "#0.00", "0.0", "##0", "0000" and the like: see ListSpec::decimals, minDigits
};

// The formula of one value list: entry i stores first + i * step and shows the number
// shownFirst + i * shownStep, counted in units of its last decimal place. A list shows what it
// stores unless its shown numbers are given.
struct ListSpec
{
    int count;
    std::int32_t first = 0;
    std::int32_t step = 1;
    TextForm form = TextForm::NumberText;
    int shownFirst = first;
    int shownStep = step;
    int decimals = 0;  // digits after the point
    int minDigits = 1; // digits before the point, at least
    const char* suffix = "";
};

// Writes `units` (the shown number times 10^decimals) with at least `minDigits` digits before the
// point, a minus sign when negative, and always "." as the point. Never goes through floating
// point.
[[nodiscard]] QString patternText(std::int64_t units, int decimals, int minDigits);
// One blank, then the decimal digits of a non-negative number: 30 gives " 30".
[[nodiscard]] QString numberText(std::int64_t n);

// The entries of one value box: position i has a text and the integer a file stores for it.
class ValueList
{
public:
    explicit ValueList(const ListSpec& spec);

    [[nodiscard]] int count() const { return m_spec.count; }
    [[nodiscard]] const QStringList& texts() const { return m_texts; }
    [[nodiscard]] const QString& text(int position) const { return m_texts[position]; }
    [[nodiscard]] std::int32_t value(int position) const
    {
        return m_spec.first + position * m_spec.step;
    }
    // The position that stores `value`, or none when the value lies between or beyond the entries.
    [[nodiscard]] std::optional<int> positionOf(std::int64_t value) const;
    // `value` as a box of this list shows it: its entry's text, or its number marked as on no
    // list ("511 ?").
    [[nodiscard]] QString shownText(std::int64_t value) const;

private:
    ListSpec m_spec;
    QStringList m_texts;
};

} // namespace setup
