// The printouts of either game with any track names, file names and shown values, and printouts
// of any items: the plain text ends every line in "\n", and each item starts at its column, or
// directly after the item before it, on its line or, when that column was already passed, on a
// line of its own.
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "setup/printout.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

using setup::Game;
using setup::PanelSnapshot;
using setup::Printout;

void require(bool condition, const char* what, const QString& text)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s: \"%s\"\n", what,
                     text.toUtf8().toPercentEncoding(" ").constData());
        std::abort();
    }
}

QString text(FuzzedDataProvider& provider)
{
    return QString::fromStdString(provider.ConsumeRandomLengthString(40));
}

PanelSnapshot snapshot(FuzzedDataProvider& provider, const Game& game)
{
    PanelSnapshot s{text(provider), text(provider), {}};
    for (std::size_t i = 0; i < game.settings.size(); ++i)
        s.shown.append(text(provider));
    return s;
}

Printout anyPrintout(FuzzedDataProvider& provider)
{
    Printout printout(provider.ConsumeIntegralInRange(0, 8));
    for (auto& line : printout) {
        line.resize(provider.ConsumeIntegralInRange(0, 6));
        for (auto& item : line)
            item = {text(provider), provider.ConsumeIntegralInRange(0, 120)};
    }
    return printout;
}

bool breaksLine(QChar c)
{
    const auto kind = c.category();
    return kind == QChar::Other_Control || kind == QChar::Separator_Line ||
           kind == QChar::Separator_Paragraph;
}

// Whether `printed` shows `text`, each character that would break the line as U+FFFD.
bool shows(const QString& printed, const QString& text)
{
    if (printed.size() != text.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (printed[i] != (breaksLine(text[i]) ? QChar(QChar::ReplacementCharacter) : text[i]))
            return false;
    }
    return true;
}

void checkText(const Printout& printout)
{
    const QString out = setup::printoutText(printout);
    require(out.isEmpty() || out.endsWith(QLatin1Char('\n')), "the last line ends in a newline",
            out);
    QStringList lines = out.split(QLatin1Char('\n'));
    lines.removeLast();
    require(
        std::none_of(out.cbegin(), out.cend(), [](QChar c) { return c != u'\n' && breaksLine(c); }),
        "nothing else breaks a line", out);

    qsizetype at = -1; // the output line of the item in hand
    for (const auto& line : printout) {
        ++at;
        qsizetype end = 0; // where the items so far on this output line end
        for (const auto& item : line) {
            qsizetype x = end;
            if (item.column > 0) {
                x = item.column - 1;
                if (x < end)
                    ++at;
            }
            require(at < lines.size(), "an output line for every line and wrap", out);
            require(shows(lines[at].mid(x, item.text.size()), item.text),
                    "an item starts at its column or after the one before", out);
            end = x + item.text.size();
        }
    }
    require(at + 1 == lines.size(), "no lines beyond the printout's and its wraps", out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const Game& game = provider.ConsumeBool() ? nascar::game() : indycar::game();
    const int panel = provider.ConsumeBool() ? 1 : 2;
    const PanelSnapshot one = snapshot(provider, game);
    const PanelSnapshot two = snapshot(provider, game);
    checkText(setup::singlePrintout(game, panel, one));
    checkText(setup::comparisonPrintout(game, one, two));
    checkText(anyPrintout(provider));
    return 0;
}
