#include "history/sqlitelibrary.h"

#include <dlfcn.h>

namespace history {
namespace {

// The oldest SQLite whose calls the history makes (SQLITE_OPEN_EXRESCODE).
constexpr int OldestVersion = 3037000;

struct Loaded
{
    SqliteLibrary library;
    QString problem; // why it could not be loaded; empty when it was
};

QString loadError(const char* what)
{
    const char* error = ::dlerror();
    return QStringLiteral("SQLite's library %1: %2")
        .arg(QLatin1String(what), QString::fromLocal8Bit(error ? error : "unknown error"));
}

Loaded load()
{
    Loaded loaded;
    // Kept for the program's life, as a library it was linked with would be.
    void* handle = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        loaded.problem = loadError("cannot be loaded");
        return loaded;
    }
    SqliteLibrary& l = loaded.library;
#define PADO_SQLITE_FIND(name)                                                                     \
    l.name = reinterpret_cast<decltype(l.name)>(::dlsym(handle, "sqlite3_" #name));                \
    if (!l.name && loaded.problem.isEmpty())                                                       \
        loaded.problem = loadError("lacks sqlite3_" #name);
    PADO_SQLITE_FUNCTIONS(PADO_SQLITE_FIND)
#undef PADO_SQLITE_FIND
    if (loaded.problem.isEmpty() && l.libversion_number() < OldestVersion)
        loaded.problem = QStringLiteral("SQLite's library is older than version 3.37");
    return loaded;
}

const Loaded& loaded()
{
    static const Loaded library = load();
    return library;
}

} // namespace

const SqliteLibrary* loadSqlite(QString& why)
{
    why = loaded().problem;
    return why.isEmpty() ? &loaded().library : nullptr;
}

const SqliteLibrary& sqlite()
{
    return loaded().library;
}

} // namespace history
