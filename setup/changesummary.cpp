/*
 * Builds one line of text from two records: changeSummary() walks the game's settings in table
 * order, changeOf() words the first changes with their list texts, and the rest are only counted.
 */
#include "setup/changesummary.h"

#include "setup/setupdocument.h"

#include <QStringList>

namespace setup {
namespace {

// A printout label without its colon: "RF Pressure:" gives "RF Pressure".
QString labelOf(const Setting& setting)
{
    QString label = QString::fromLatin1(setting.print.label).trimmed();
    if (label.endsWith(u':'))
        label.chop(1);
    return label;
}

// "RF Pressure 44 -> 46 psi."
QString changeOf(const Setting& setting, const ValueList& list, std::int32_t before,
                 std::int32_t after)
{
    QString text = labelOf(setting) + u' ' + list.shownText(before).trimmed() +
                   QStringLiteral(" -> ") + list.shownText(after).trimmed();
    const QString unit = QString::fromLatin1(setting.print.unit.text).trimmed();
    // A setting without a unit ends at its value, with no trailing blank.
    if (!unit.isEmpty())
        text += u' ' + unit;
    return text;
}

} // namespace

QString changeSummary(const Game& game, const SettingRecord& before, const SettingRecord& after)
{
    const SetupDocument lists(game); // the game's value lists, built once for every panel
    QStringList named;
    int changed = 0;
    for (int i = 0; i < lists.settingCount(); ++i) {
        const Setting& s = game.settings[i];
        if (before[s.field] == after[s.field])
            continue;
        // Changes past the limit are counted too, since the total gives the number left unnamed.
        if (++changed <= NamedChanges)
            named.append(changeOf(s, lists.list(i), before[s.field], after[s.field]));
    }
    if (changed == 0)
        return QStringLiteral("no shown setting changed");
    QString line = named.join(QStringLiteral(", "));
    // With five changes two are named and the line ends in " and 3 more"; with two or fewer
    // nothing is added.
    if (changed > NamedChanges)
        line += QStringLiteral(" and %1 more").arg(changed - NamedChanges);
    return line;
}

} // namespace setup
