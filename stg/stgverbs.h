#pragma once

#include "platform/status.h"

#include <QCommandLineOption>
#include <QList>
#include <QStringView>

#include <span>

class QCommandLineParser;
class QTextStream;

namespace stg {

struct StgCommand;
struct Verb;

// The verbs of pado-stg, in the order its help lists them: show, diff, set, apply, and those of
// the history of setups: history, restore and note.
[[nodiscard]] std::span<const Verb> allVerbs();

// The verb named `name`; none when there is no such verb.
[[nodiscard]] const Verb* findVerb(QStringView name);

// Each verb's own file: the options it adds to those every verb takes, how it reads them and the
// arguments after them into the command, and its run, which returns the exit code.
#define PADO_STG_VERB(verb)                                                                        \
    namespace verb {                                                                               \
    [[nodiscard]] QList<QCommandLineOption> options();                                             \
    [[nodiscard]] platform::Status readArguments(const QCommandLineParser& parser, StgCommand& c); \
    [[nodiscard]] int run(const StgCommand& c, QTextStream& out, QTextStream& err);                \
    }
PADO_STG_VERB(show)
PADO_STG_VERB(diff)
PADO_STG_VERB(set)
PADO_STG_VERB(apply)
PADO_STG_VERB(revisions) // history: named so as not to hide the namespace history
PADO_STG_VERB(restore)
PADO_STG_VERB(note)
#undef PADO_STG_VERB

} // namespace stg
