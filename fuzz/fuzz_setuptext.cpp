// Any text as a setup pasted or applied to either game, and any lines as LABEL=VALUE settings: the
// reader must not crash, a reading is all or nothing, and whatever it accepts reads back the same
// from the printout of a panel that holds it and from LABEL=VALUE lines of the values shown.
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "setup/printout.h"
#include "setup/setupdocument.h"
#include "setup/setuptextreader.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using setup::Game;
using setup::SetupDocument;
using setup::SetupReading;
using setup::SetupTextReader;

void require(bool condition, const char* what, const QString& text)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s: \"%s\"\n", what,
                     text.toUtf8().toPercentEncoding(" ").constData());
        std::abort();
    }
}

// A reading gives values only when it has no problem, and has a problem when it gives nothing.
void checkAllOrNothing(const SetupReading& reading, const QString& text)
{
    require(reading.ok() == reading.problems().isEmpty(), "ok means no problem", text);
    require(reading.ok() == (reading.givenCount() > 0), "a reading that is ok gives a value", text);
}

// `panel`, without a file, with its boxes holding what `reading` gives.
void hold(SetupDocument& panel, const SetupReading& reading)
{
    for (int i = 0; i < panel.settingCount(); ++i)
        panel.setValue(i, reading.values()[i]);
}

QString printoutOf(const SetupDocument& panel)
{
    return setup::printoutText(setup::singlePrintout(
        panel.game(), 1, {QStringLiteral("Track"), QStringLiteral("a.stg"), panel.shownValues()}));
}

// LABEL=VALUE for every box that shows a value.
QStringList assignmentsOf(const SetupTextReader& reader, const SetupDocument& panel)
{
    QStringList out;
    for (int i = 0; i < panel.settingCount(); ++i) {
        if (panel.value(i))
            out.append(reader.label(i) + u'=' + panel.shownValue(i));
    }
    return out;
}

void checkReadsBack(const SetupTextReader& reader, const SetupReading& reading, const QString& text)
{
    checkAllOrNothing(reading, text);
    if (!reading.ok())
        return;
    SetupDocument panel(reader.game());
    hold(panel, reading);
    const SetupReading printed = reader.read(printoutOf(panel));
    require(printed.ok(), "the printout of what was read is read", text);
    require(printed.values() == reading.values(), "the printout reads back the same", text);
    const SetupReading assigned = reader.readAssignments(assignmentsOf(reader, panel));
    require(assigned.ok(), "LABEL=VALUE of what was read is read", text);
    require(assigned.values() == reading.values(), "LABEL=VALUE reads back the same", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // Made once a run: each reads the tables of a game's lists.
    static const SetupTextReader readers[] = {SetupTextReader(nascar::game()),
                                              SetupTextReader(indycar::game())};
    const SetupTextReader& reader = readers[data[0] % 2];
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    checkReadsBack(reader, reader.read(text), text);
    checkReadsBack(reader, reader.readAssignments(text.split(u'\n')), text);
    return 0;
}
