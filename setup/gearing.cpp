#include "setup/gearing.h"

#include <algorithm>

namespace setup {
namespace {

// The gear lists store the ratio times 100 and show it with two decimals, so a stored 980 is
// the ratio 9.80. Read in general: an entry's shown number in units of its last decimal, and a
// value on no list of a list that shows what it stores taken as it is (the game reads it so).
Ratio shownUnits(const ListSpec& list, std::int64_t value)
{
    const std::int64_t offset = value - list.first;
    if (offset % list.step == 0)
        return list.shownFirst + offset / list.step * list.shownStep;
    if (list.shownFirst == list.first && list.shownStep == list.step)
        return value;
    return std::nullopt;
}

// `num` over `den` in tenths, rounded half up; both above zero.
std::int64_t tenths(std::int64_t num, std::int64_t den)
{
    return (20 * num + den) / (2 * den);
}

bool usable(const Ratio& ratio)
{
    return ratio && *ratio > 0;
}

Tenths less(const Tenths& a, const Tenths& b)
{
    if (!a || !b)
        return std::nullopt;
    return *a - *b;
}

// The greatest top speed the figures are worked out for: beyond it nothing fits in the numbers.
constexpr int MostMph = 100000;

bool usableMph(const std::optional<int>& mph)
{
    return mph && *mph > 0 && *mph <= MostMph;
}

} // namespace

std::vector<int> gearSettings(const Game& game)
{
    std::vector<int> gears;
    for (int i = 0; i < int(game.settings.size()); ++i) {
        if (game.settings[i].group == Group::Gears)
            gears.push_back(i);
    }
    return gears;
}

QString gearName(const Game& game, int gear)
{
    const Setting& s = game.settings[gearSettings(game).at(gear)];
    const QString label = QString::fromLatin1(s.label).section(u' ', 0, 0);
    return label.isEmpty() ? QLatin1String(s.code) : label;
}

int ratioDecimals(const Game& game)
{
    const std::vector<int> gears = gearSettings(game);
    return gears.empty() ? 0 : game.settings[gears.front()].list.decimals;
}

std::vector<Ratio> gearRatios(const SetupDocument& panel)
{
    std::vector<Ratio> ratios;
    for (const int i : gearSettings(panel.game())) {
        const auto value = panel.value(i);
        ratios.push_back(value ? shownUnits(panel.game().settings[i].list, *value) : std::nullopt);
    }
    return ratios;
}

std::vector<GearFigures> gearFigures(const std::vector<Ratio>& ratios, Ratio reference,
                                     std::optional<int> topSpeedMph)
{
    // What the reference gear reaches at the limit: 100 per cent, or the top speed.
    const std::int64_t top = usableMph(topSpeedMph) ? *topSpeedMph : 100;
    std::vector<GearFigures> gears(ratios.size());
    for (std::size_t n = 0; n < ratios.size(); ++n) {
        GearFigures& g = gears[n];
        g.ratio = ratios[n];
        if (usable(ratios[n]) && usable(reference))
            g.speed = tenths(top * *reference, *ratios[n]);
        if (n == 0)
            continue;
        const Ratio& below = ratios[n - 1];
        if (usable(ratios[n]) && usable(below)) {
            g.afterShift = tenths(100 * *ratios[n], *below);
            g.notTaller = *ratios[n] >= *below;
        }
        g.gap = less(g.speed, gears[n - 1].speed);
    }
    return gears;
}

Gearing gearing(const std::vector<Ratio>& one, const std::vector<Ratio>& two,
                std::optional<int> topSpeedMph)
{
    Gearing out;
    Ratio reference;
    if (!one.empty() && usable(one.back())) {
        out.reference = 1;
        reference = one.back();
    } else if (!two.empty() && usable(two.back())) {
        out.reference = 2;
        reference = two.back();
    }
    out.mph = out.reference != 0 && usableMph(topSpeedMph);
    out.panels[0] = gearFigures(one, reference, topSpeedMph);
    out.panels[1] = gearFigures(two, reference, topSpeedMph);
    const std::size_t count = std::min(one.size(), two.size());
    out.difference.resize(count);
    for (std::size_t n = 0; n < count; ++n) {
        const GearFigures& a = out.panels[0][n];
        const GearFigures& b = out.panels[1][n];
        out.difference[n] = {.ratio = less(b.ratio, a.ratio),
                             .speed = less(b.speed, a.speed),
                             .afterShift = less(b.afterShift, a.afterShift),
                             .gap = less(b.gap, a.gap)};
    }
    return out;
}

QStringList gearProblems(const Game& game, const std::vector<GearFigures>& gears)
{
    QStringList problems;
    for (int n = 1; n < int(gears.size()); ++n) {
        if (gears[n].notTaller) {
            problems << QStringLiteral("%1 is not taller than %2")
                            .arg(gearName(game, n), gearName(game, n - 1));
        }
    }
    return problems;
}

} // namespace setup
