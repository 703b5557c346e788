#pragma once

#include "stg/setupfile.h"
#include "stg/stgcommand.h"

#include <QString>

#include <memory>

class QTextStream;

namespace stg {

// A setting file as a command names it: FILE, or FILE@{N}, revision N of the history of FILE
// (0 the newest), unless a file of that very name exists.
struct SetupName
{
    QString path;      // the file
    int revision = -1; // the revision of its history; -1 for the file itself

    [[nodiscard]] bool isRevision() const { return revision >= 0; }
};

[[nodiscard]] SetupName setupName(const QString& argument);

// The setup that `argument` names, a file or a revision of one, read as the command's game;
// none, with the reason on `err`, when it cannot be read or the history holds no such revision.
[[nodiscard]] std::unique_ptr<SetupFile> loadNamedSetup(const StgCommand& c,
                                                        const QString& argument, QTextStream& err);

// Revision `number` of the history of `path`: its whole bytes; none, with the reason on `err`.
[[nodiscard]] std::optional<QByteArray> readRevision(const StgCommand& c, const QString& path,
                                                     int number, QTextStream& err);

} // namespace stg
