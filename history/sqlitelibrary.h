#pragma once

#include <QString>

#include <sqlite3.h>

namespace history {

// The functions of SQLite that the history calls, named as SQLite names them without "sqlite3_".
// clang-format off
#define PADO_SQLITE_FUNCTIONS(F) \
    F(bind_blob64) F(bind_int64) F(bind_null) F(bind_text64) F(busy_timeout) \
    F(clear_bindings) F(close_v2) F(column_blob) F(column_bytes) F(column_int64) \
    F(column_text) F(db_readonly) F(errmsg) F(errstr) F(exec) F(file_control) \
    F(finalize) F(get_autocommit) F(last_insert_rowid) F(libversion_number) \
    F(open_v2) F(prepare_v3) F(reset) F(step) F(system_errno)
// clang-format on

// SQLite's library, loaded when the history is first opened rather than with the program: a
// program that has not yet needed its history, as at its start, has not loaded it.
struct SqliteLibrary
{
#define PADO_SQLITE_POINTER(name) decltype(&::sqlite3_##name) name = nullptr;
    PADO_SQLITE_FUNCTIONS(PADO_SQLITE_POINTER)
#undef PADO_SQLITE_POINTER
};

// The library, loaded the first time; none when it cannot be, and `why` says why.
[[nodiscard]] const SqliteLibrary* loadSqlite(QString& why);
// The library loaded already.
[[nodiscard]] const SqliteLibrary& sqlite();

} // namespace history
