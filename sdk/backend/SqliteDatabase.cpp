/*
 * Ties an SQLite connection and its statements to object lifetimes and turns failing result codes
 * into exceptions. A statement is prepared on construction, bound, stepped row by row, read by
 * column and finalized on destruction. It keeps only a raw pointer to the connection, so it must
 * be destroyed before the database object that prepared it.
 */
#include "sdk/backend/SqliteDatabase.h"

#include <sqlite3.h>

#include <stdexcept>

namespace kl {

namespace {
// The low byte of an extended result code is its primary code: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff gives 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLite keeps the message and code of the connection's latest call, so this must run before
// another call on the same connection.
SqliteError Failure(sqlite3* db) { return SqliteError(sqlite3_errmsg(db), IsDamage(sqlite3_errcode(db))); }
}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK) {
        // The destructor does not run after this throw; nothing leaks, since a failed prepare
        // leaves the statement null.
        throw Failure(db_);
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::Check(int code) const {
    if (code != SQLITE_OK) throw Failure(db_);
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's buffer may go
    // away before Step.
    Check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(statement_, index, value));
    return *this;
}

bool SqliteStatement::Step() {
    int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    throw Failure(db_);
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

std::string SqliteStatement::Text(int column) const {
    // The text is fetched before its byte count, because the fetch may convert the value to UTF-8
    // and change its length. SQL NULL becomes an empty string.
    const unsigned char* text = sqlite3_column_text(statement_, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
    if (code != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. A failed open
        // usually still yields a handle that must be closed; it is null only when SQLite could not
        // allocate one.
        std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(message, IsDamage(code));
    }
    // Another copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(db_, 1000);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

void SqliteDatabase::Execute(const char* fixedSql) {
    char* error = nullptr;
    const int code = sqlite3_exec(db_, fixedSql, nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        // SQLite allocates this text for the caller: copied first, then freed, as the throw would
        // skip a later free.
        std::string message = error != nullptr ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw SqliteError(message, IsDamage(code));
    }
}

void SqliteDatabase::CheckIntact() {
    SqliteStatement check = Prepare("PRAGMA quick_check(1)");
    // A sound file gives the single row "ok"; the argument 1 stops the check at the first problem.
    // No row at all counts as damage too.
    const std::string verdict = check.Step() ? check.Text(0) : "no verdict";
    if (verdict != "ok") throw SqliteError("the database is damaged: " + verdict, true);
}

}  // namespace kl
