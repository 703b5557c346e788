#include "setup/printout.h"

namespace setup {
namespace {

// Where both games put the file name and panel 2's heading, track name and file name.
constexpr int FileColumn = 25;
constexpr int PanelTwoColumn = 40;
// Panel 2's setting columns lie this far right of panel 1's in the comparison.
constexpr int PanelTwoShift = 15;
constexpr int BlanksBeforeTitle = 2;

QString latin1(const char* text)
{
    return QString::fromLatin1(text);
}

void addBlanks(Printout& out, int count)
{
    for (int i = 0; i < count; ++i)
        out.append(PrintLine{});
}

// The value of one panel, then its unit at its column or directly after the value.
void addValue(PrintLine& line, const QString& value, int column, const Unit& unit, int shift)
{
    line.append({value, column + shift});
    if (*unit.text != '\0')
        line.append({latin1(unit.text), unit.column == 0 ? 0 : unit.column + shift});
}

// The title, the track heading and name, and the file line of either printout.
void addHeader(Printout& out, const PrintLayout& layout, const PrintLine& trackHeading,
               const PrintLine& tracks, const PrintLine& files)
{
    addBlanks(out, BlanksBeforeTitle);
    out.append({{latin1(layout.title), layout.titleColumn}});
    addBlanks(out, layout.blanksAfterTitle);
    out.append(trackHeading);
    addBlanks(out, layout.blanksAfterTrackHeading);
    out.append(tracks);
    addBlanks(out, 1);
    out.append(files);
    addBlanks(out, 1);
}

// The setting rows in table order, a blank line between sections; `row` makes the line of a
// setting.
template <typename Row>
void addRows(Printout& out, const Game& game, const PrintLayout& layout, bool comparison, Row row)
{
    const auto section = [comparison](const Setting& s) {
        return comparison ? s.print.compareSection : s.print.section;
    };
    for (std::size_t i = 0; i < game.settings.size(); ++i) {
        const Setting& s = game.settings[i];
        if (i > 0 && section(game.settings[i - 1]) != section(s))
            addBlanks(out, 1);
        PrintLine line{{latin1(s.print.label), layout.margin}};
        row(line, s, static_cast<int>(i));
        out.append(line);
    }
    addBlanks(out, layout.blanksAtEnd);
}

// A printout line is one line on the page: a line break, a tab or another control character (a
// file name may hold any) would break it or move what follows, so it is shown as U+FFFD.
QString printable(const QString& text)
{
    QString shown = text;
    for (QChar& c : shown) {
        const auto kind = c.category();
        if (kind == QChar::Other_Control || kind == QChar::Separator_Line ||
            kind == QChar::Separator_Paragraph)
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

} // namespace

Printout singlePrintout(const Game& game, int panel, const PanelSnapshot& snapshot)
{
    const PrintLayout& layout = game.printFrame.single;
    const int m = layout.margin;
    Printout out;
    addHeader(out, layout, {{QStringLiteral("TRACK: %1").arg(panel), m}}, {{snapshot.track, m}},
              {{QStringLiteral("SETTING FILE:"), m}, {snapshot.file, FileColumn}});
    addRows(out, game, layout, false, [&](PrintLine& line, const Setting& s, int i) {
        addValue(line, snapshot.shown.value(i), s.print.column, s.print.unit, 0);
    });
    return out;
}

Printout comparisonPrintout(const Game& game, const PanelSnapshot& one, const PanelSnapshot& two)
{
    const PrintLayout& layout = game.printFrame.comparison;
    const int m = layout.margin;
    Printout out;
    addHeader(
        out, layout,
        {{QStringLiteral("TRACK 1:"), m}, {QStringLiteral("TRACK 2:"), PanelTwoColumn}},
        {{one.track, m}, {two.track, PanelTwoColumn}},
        {{QStringLiteral("SETTING FILE:"), m}, {one.file, FileColumn}, {two.file, PanelTwoColumn}});
    addRows(out, game, layout, true, [&](PrintLine& line, const Setting& s, int i) {
        const PrintRow& p = s.print;
        addValue(line, one.shown.value(i), p.compareColumn, p.compareUnit, 0);
        addValue(line, two.shown.value(i), p.compareColumn, p.compareUnit, PanelTwoShift);
    });
    return out;
}

QList<PlacedLine> placePrintout(const Printout& printout, double columnWidth,
                                const TextWidth& width)
{
    QList<PlacedLine> placed;
    for (const PrintLine& line : printout) {
        placed.append(PlacedLine{});
        double end = 0; // where the text printed so far on this line ends
        for (const PrintItem& item : line) {
            double x = end;
            if (item.column > 0) {
                x = (item.column - 1) * columnWidth;
                if (x < end)
                    placed.append(PlacedLine{});
            }
            const QString text = printable(item.text);
            placed.last().append({text, x});
            end = x + width(text);
        }
    }
    return placed;
}

QString printoutText(const Printout& printout)
{
    const auto characters = [](const QString& text) { return static_cast<double>(text.size()); };
    QString text;
    for (const PlacedLine& line : placePrintout(printout, 1, characters)) {
        QString row;
        for (const PlacedItem& item : line) {
            // An empty item moves the position but leaves no blanks behind at the end of a line.
            if (item.text.isEmpty())
                continue;
            row.append(QString(static_cast<int>(item.x) - row.size(), u' '));
            row.append(item.text);
        }
        text.append(row);
        text.append(u'\n');
    }
    return text;
}

QString spokenLabel(const char* label)
{
    static const std::pair<const char*, const char*> wheels[] = {
        {"RF", "right front"}, {"RR", "right rear"}, {"LR", "left rear"}, {"LF", "left front"}};
    QString spoken = latin1(label).trimmed();
    if (spoken.endsWith(u':'))
        spoken.chop(1);
    for (const auto& [abbreviation, wheel] : wheels) {
        if (spoken.startsWith(latin1(abbreviation) + u' '))
            spoken.replace(0, 2, latin1(wheel));
    }
    return spoken.toLower();
}

} // namespace setup
