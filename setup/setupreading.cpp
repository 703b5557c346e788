/*
 * Gathers values by setting index and problems as texts; an equal repeat of a value passes, and
 * finish, called last, lets the values stand only if there are no problems.
 */
#include "setup/setupreading.h"

#include <algorithm>

namespace setup {

SetupReading::SetupReading(int settingCount) : m_values(settingCount), m_where(settingCount) {}

void SetupReading::give(int setting, std::int32_t value, const QString& where, const QString& label)
{
    auto& given = m_values[setting];
    if (!given) {
        given = value;
        m_where[setting] = where;
    } else if (*given != value) {
        refuse(
            where,
            QStringLiteral("%1 was given another value before (%2).").arg(label, m_where[setting]));
    }
}

void SetupReading::refuse(const QString& where, const QString& why)
{
    m_problems.append(where.isEmpty() ? why : where + QStringLiteral(": ") + why);
}

void SetupReading::finish(const QString& nothingGiven)
{
    // This test comes first because the problem it adds must trigger the clearing below. An
    // earlier problem already explains an empty result, so none is added then.
    if (m_problems.isEmpty() && givenCount() == 0)
        refuse({}, nothingGiven);
    if (!m_problems.isEmpty())
        std::fill(m_values.begin(), m_values.end(), std::nullopt);
}

int SetupReading::givenCount() const
{
    return static_cast<int>(std::count_if(m_values.begin(), m_values.end(),
                                          [](const auto& v) { return v.has_value(); }));
}

} // namespace setup
