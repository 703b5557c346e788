#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace setup {

// The values a text gives a panel's settings, or why it cannot be used: all or nothing.
class SetupReading
{
public:
    explicit SetupReading(int settingCount);

    // Gives `setting` its value, read at `where` (a line, an argument); a second, different value
    // for it is a problem.
    void give(int setting, std::int32_t value, const QString& where, const QString& label);
    // A problem at `where`.
    void refuse(const QString& where, const QString& why);
    // Ends the reading: one that gives nothing is the problem `nothingGiven`, and one with
    // problems gives nothing.
    void finish(const QString& nothingGiven);

    // By setting: the value the text gives it; none when it gives it none.
    [[nodiscard]] const std::vector<std::optional<std::int32_t>>& values() const
    {
        return m_values;
    }
    // Each place at fault and why, in the order read.
    [[nodiscard]] const QStringList& problems() const { return m_problems; }
    [[nodiscard]] bool ok() const { return m_problems.isEmpty(); }
    [[nodiscard]] int givenCount() const;

private:
    std::vector<std::optional<std::int32_t>> m_values;
    std::vector<QString> m_where; // where each value was first given
    QStringList m_problems;
};

} // namespace setup
