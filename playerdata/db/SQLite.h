#pragma once
// The thin layer over the SQLite 3 C library. One instance owns one connection, its prepared
// statements and its statement lock, myLock: every statement on the connection runs under it (the
// locked runners take it, the _noLock runners and the raw C functions expect the caller to hold it).
// open and close run without it: opening happens on the database thread before any job runs, closing
// after that thread ended.
//
// The prepare, bind, step and reset sequence is written once, in run_noLock; everything that runs a
// statement goes through it. Statements are prepared once per connection and kept (a save runs the
// same upsert again and again). Failures are one error line naming the statement, the file and the
// reason (SQLite's text and the system's), and a false result; nothing throws across the layer.
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

enum class StatementResult { Done, PrepareFailed, BindFailed, StepFailed, ReadFailed };

class SQLite {
public:
    // Binds the parameters of a prepared statement; false when a value could not be bound.
    using BindStep = bool (*)(void* context, sqlite3_stmt* statement);
    // Takes one result row; false stops the statement with ReadFailed.
    using RowStep = bool (*)(void* context, sqlite3_stmt* statement);

    SQLite();
    ~SQLite();
    SQLite(const SQLite&) = delete;
    SQLite& operator=(const SQLite&) = delete;

    bool isOpen() const { return conn.load() != nullptr; }
    // Opens (creating the file, readable by its owner only, when it does not exist). True at once
    // when already open.
    bool open(const std::string& filename);
    // Checkpoints the journal into the file first, so nothing lives only in Lokset.sqlite-wal and
    // SQLite removes the -wal and -shm files.
    void close();
    sqlite3* handle() const { return conn.load(); }
    const std::string& filename() const { return filename_; }
    // The reason of the last failure on this connection: SQLite's text, and the system's when a system
    // call failed ("disk I/O error (No space left on device)").
    const std::string& lastError() const { return lastError_; }

    bool executeNonSelect(const std::string& statement);
    bool executeNonSelect(const std::string& statement, const BindList& binds);
    bool executeNonSelect_noLock(const std::string& statement);
    bool executeNonSelect_noLock(const std::string& statement, const BindList* binds);
    bool executeSelect(const std::string& statement, const BindList* binds, std::vector<Row>& results);
    bool executeSelect_noLock(const std::string& statement, const BindList* binds, std::vector<Row>& results);

    // The one statement sequence: prepare (or take the kept statement), bind, step to the end handing
    // every row to `row` (none: rows are skipped), at most `maxRows` rows, reset. Each failure is
    // logged once; a statement still stepping when the row limit is reached stops with an error line
    // but counts as done.
    StatementResult run_noLock(std::string_view sql, BindStep bind, RowStep row, void* context, int maxRows);

    bool bindValues(sqlite3_stmt* statement, const BindList* binds);
    Row readRow(sqlite3_stmt* statement);

    std::string sqlite3_errmsg() const;
    std::int64_t sqlite3_last_insert_rowid() const { return ::sqlite3_last_insert_rowid(conn.load()); }
    int sqlite3_changes() const { return ::sqlite3_changes(conn.load()); }
    // Makes a running statement stop with SQLITE_INTERRUPT; safe from any thread while open.
    void sqlite3_interrupt() const;

    // Held for one statement, one job, or one whole transaction.
    std::mutex myLock;
    const BindList* noBinds = nullptr;

private:
    struct Kept {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // The prepared statement of `sql`; null when it did not prepare (logged). `kept` is set when it
    // belongs to the cache (reset, not finalised, after use).
    sqlite3_stmt* prepare_noLock(std::string_view sql, Kept*& kept);
    void fail_noLock(const char* stage, std::string_view sql, int code);
    void finalizeKept();

    std::atomic<sqlite3*> conn{nullptr};
    std::string filename_;
    std::string lastError_;
    std::string readOnlyReason_;  // why the file opened for reading only; empty when writable
    std::unordered_map<std::string, Kept, TextHash, std::equal_to<>> kept_;
};

}  // namespace Varnel::Database
