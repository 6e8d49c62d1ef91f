#pragma once
// The thin layer over the SQLite 3 C library. One instance owns one connection and its statement
// lock, myLock: every statement on the connection runs under it (the locked runners take it, the
// _noLock runners and the raw C functions expect the caller to hold it). open and close run without
// it: opening happens on the database thread before any job runs, closing after that thread ended.
// Failures are an error line and a false result; nothing throws across the layer.
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Varnel::Database {

// A value to bind: none (bound as the empty text), 32-bit, 64-bit, double, single, bytes, text.
// A boolean is not a bindable kind; it is here so that a caller's mistake is reported, not converted.
using BindValue = std::variant<std::monostate, std::int32_t, std::int64_t, double, float, std::vector<std::uint8_t>,
                               std::string, bool>;
using BindList = std::vector<BindValue>;
// A column value: none, 64-bit integer, double, text or bytes.
using ColumnValue = std::variant<std::monostate, std::int64_t, double, std::string, std::vector<std::uint8_t>>;
using Row = std::vector<ColumnValue>;

class SQLite {
public:
    SQLite();
    ~SQLite();
    SQLite(const SQLite&) = delete;
    SQLite& operator=(const SQLite&) = delete;

    bool isOpen() const { return conn.load() != nullptr; }
    // Opens (creating the file, readable by its owner only, when it does not exist). True at once
    // when already open.
    bool open(const std::string& filename);
    void close();
    sqlite3* handle() const { return conn.load(); }

    bool executeNonSelect(const std::string& statement);
    bool executeNonSelect(const std::string& statement, const BindList& binds);
    bool executeNonSelect_noLock(const std::string& statement);
    bool executeNonSelect_noLock(const std::string& statement, const BindList* binds);
    bool executeSelect(const std::string& statement, const BindList* binds, std::vector<Row>& results);
    bool executeSelect_noLock(const std::string& statement, const BindList* binds, std::vector<Row>& results);

    bool bindValues(sqlite3_stmt* statement, const BindList* binds);
    Row readRow(sqlite3_stmt* statement);

    // The library's functions, called with myLock held.
    int sqlite3_prepare_v2(const std::string& sql, sqlite3_stmt** statement);
    int sqlite3_step(sqlite3_stmt* statement) { return ::sqlite3_step(statement); }
    int sqlite3_finalize(sqlite3_stmt* statement) { return ::sqlite3_finalize(statement); }
    std::string sqlite3_errmsg() const;
    int sqlite3_clear_bindings(sqlite3_stmt* statement) { return ::sqlite3_clear_bindings(statement); }
    std::int64_t sqlite3_last_insert_rowid() const { return ::sqlite3_last_insert_rowid(conn.load()); }
    int sqlite3_changes() const { return ::sqlite3_changes(conn.load()); }
    // Makes a running statement stop with SQLITE_INTERRUPT; safe from any thread while open.
    void sqlite3_interrupt() const;

    // Held for one statement, one job, or one whole transaction.
    std::mutex myLock;
    const BindList* noBinds = nullptr;

private:
    std::atomic<sqlite3*> conn{nullptr};
};

}  // namespace Varnel::Database
