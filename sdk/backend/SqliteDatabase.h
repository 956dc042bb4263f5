#pragma once
// A thin owner of an SQLite connection and its prepared statements. Values from outside
// reach SQL only through Bind; Execute is for fixed text such as the schema. Every SQLite
// failure becomes a SqliteError carrying SQLite's message.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kl {

class SqliteError : public std::runtime_error {
public:
    SqliteError(const std::string& message, bool damaged) : std::runtime_error(message), damaged_(damaged) {}
    // The file is not a database, or a damaged one: no request on it can succeed.
    bool Damaged() const { return damaged_; }

private:
    bool damaged_;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1, as in SQLite.
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t value);

    bool Step();  // true while a row is ready to read
    void Run();   // steps to the end, for statements that return no rows

    std::string Text(int column) const;
    std::int64_t Int(int column) const;

private:
    void Check(int code) const;

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

class SqliteDatabase {
public:
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Execute(const char* fixedSql);
    // Throws a damaged SqliteError when SQLite's quick check finds the file damaged.
    void CheckIntact();
    SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(db_, sql); }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace kl
