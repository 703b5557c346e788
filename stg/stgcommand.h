#pragma once

#include "platform/status.h"
#include "setup/game.h"

#include <QCommandLineOption>
#include <QString>
#include <QStringList>

#include <utility>

class QCommandLineParser;

namespace history {
class Store;
}

namespace stg {

struct Verb;

enum class Format
{
    Text, // the printouts
    Json,
};

// What a pado-stg command line asks for.
struct StgCommand
{
    enum class Request
    {
        Run,
        Help,
        Version,
    };
    Request request = Request::Run;
    const Verb* verb = nullptr;        // show, diff, set or apply
    const setup::Game* game = nullptr; // the one --game gives; once run, the files' game
    Format format = Format::Text;
    bool force = false;   // a file outside a game folder read as the game given, whatever it fits
    bool changed = false; // diff: only the settings that differ
    bool dryRun = false;  // set, apply: print what would be written, write nothing
    QString fromJson;     // set: the file of show's JSON form, "-" for standard input
    QStringList files;    // show and the others: FILE; diff: FILE1 FILE2
    QStringList rest;     // set: the LABEL=VALUE settings; apply: the text file, if given
    history::Store* history = nullptr; // the history of setups, while the command runs
};

// The command, or the reason it is wrong.
struct ParsedStgCommand : platform::Status
{
    ParsedStgCommand(Status status, StgCommand c = {})
        : Status(std::move(status)), command(std::move(c))
    {}

    StgCommand command;
};

// Reads the arguments after the program's name: the verb first, then its options and files.
[[nodiscard]] ParsedStgCommand parseStgCommand(const QStringList& arguments);

// The options that more than one parser takes.
[[nodiscard]] const QCommandLineOption& helpOption();
[[nodiscard]] const QCommandLineOption& dryRunOption();

// Why `parser` refused the arguments, naming an unknown option as it was written.
[[nodiscard]] QString parserError(const QCommandLineParser& parser);

} // namespace stg
