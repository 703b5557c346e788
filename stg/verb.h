#pragma once

#include "platform/status.h"
#include "stg/stgcommand.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCommandLineParser;
class QTextStream;

namespace stg {

// A command of pado-stg, its functions in a file of its own (stg/stgverbs.h). Each parses its
// command line with a parser of its own: the options every verb takes (--game, --format, --help)
// and those it adds.
struct Verb
{
    const char* name;
    QStringList synopsis;                   // its lines of the usage, each after "pado-stg "
    QStringList summary;                    // what it does, for the help
    QList<QCommandLineOption> (*options)(); // those it adds to the ones every verb takes
    // Its own options and its files and the arguments after them, into the command.
    platform::Status (*readArguments)(const QCommandLineParser& parser, StgCommand& c);
    // Runs it; the exit code.
    int (*run)(const StgCommand& c, QTextStream& out, QTextStream& err);
    int troubleCode = 1; // the exit code of a run that could not finish
};

// Reads the arguments of `verb`: its name first (in the place of a program's), then its options
// and files.
[[nodiscard]] ParsedStgCommand parseVerb(const Verb& verb, const QStringList& arguments);

// Splits the arguments into `files` FILE arguments and at most `most` after them (-1: any
// number); `takes` says what the verb takes when they do not fit.
[[nodiscard]] platform::Status takeFiles(const QCommandLineParser& parser, int files, int most,
                                         const QString& takes, StgCommand& c);
// Refuses a command with an empty file name among `names`.
[[nodiscard]] platform::Status namesGiven(const QStringList& names);
// takeFiles() of arguments that are all file names, none of them empty.
[[nodiscard]] platform::Status takeFileNames(const QCommandLineParser& parser, int files, int most,
                                             const QString& takes, StgCommand& c);

} // namespace stg
