#include "playerdata/db/SQLite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/logging/Log.h"

namespace Varnel::Database {
namespace {
constexpr int kMaxRows = 1000001;

const char* KindName(const BindValue& v) {
    switch (v.index()) {
        case 0: return "None";
        case 1: return "Int32";
        case 2: return "Int64";
        case 3: return "Double";
        case 4: return "Single";
        case 5: return "Byte[]";
        case 6: return "String";
        default: return "Boolean";
    }
}
}  // namespace

SQLite::SQLite() = default;

SQLite::~SQLite() {
    if (isOpen()) {
        Log::WriteError("Database not closed properly. Attempting to close");
        close();
    }
}

bool SQLite::open(const std::string& filename) {
    if (isOpen()) return true;
    // The save holds the player's progress: the file (and SQLite's journal files, which copy its
    // mode) is for the owner only.
    if (::access(filename.c_str(), F_OK) != 0) {
        const int fd = ::open(filename.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    sqlite3* handle = nullptr;
    const int result = ::sqlite3_open_v2(filename.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        Log::WriteError("error opening " + filename + " code " + std::to_string(result));
        if (handle) ::sqlite3_close(handle);
        return false;
    }
    conn.store(handle);
    return true;
}

void SQLite::close() {
    sqlite3* handle = conn.exchange(nullptr);
    if (handle) ::sqlite3_close_v2(handle);
}

std::string SQLite::sqlite3_errmsg() const {
    sqlite3* handle = conn.load();
    return handle ? ::sqlite3_errmsg(handle) : std::string("not open");
}

void SQLite::sqlite3_interrupt() const {
    if (sqlite3* handle = conn.load()) ::sqlite3_interrupt(handle);
}

int SQLite::sqlite3_prepare_v2(const std::string& sql, sqlite3_stmt** statement) {
    return ::sqlite3_prepare_v2(conn.load(), sql.c_str(), static_cast<int>(sql.size()), statement, nullptr);
}

bool SQLite::executeNonSelect(const std::string& statement) {
    std::lock_guard lock(myLock);
    return executeNonSelect_noLock(statement, noBinds);
}

bool SQLite::executeNonSelect(const std::string& statement, const BindList& binds) {
    std::lock_guard lock(myLock);
    return executeNonSelect_noLock(statement, &binds);
}

bool SQLite::executeNonSelect_noLock(const std::string& statement) { return executeNonSelect_noLock(statement, noBinds); }

bool SQLite::executeNonSelect_noLock(const std::string& statement, const BindList* binds) {
    if (!isOpen()) return false;
    sqlite3_stmt* stmt = nullptr;
    const int prepared = sqlite3_prepare_v2(statement, &stmt);
    if (prepared != SQLITE_OK) {
        Log::WriteError("error in statement prepare " + statement + ": " + sqlite3_errmsg() + " code " +
                        std::to_string(prepared));
        sqlite3_finalize(stmt);
        return false;
    }
    if (!bindValues(stmt, binds)) {
        Log::WriteError("error in statement bind values " + statement + ": " + sqlite3_errmsg());
        sqlite3_finalize(stmt);
        return false;
    }
    const int stepped = sqlite3_step(stmt);
    if (stepped != SQLITE_DONE) {
        Log::WriteError("error in statement step " + statement + ": " + sqlite3_errmsg() + " code " +
                        std::to_string(stepped));
        sqlite3_finalize(stmt);
        return false;
    }
    if (binds) sqlite3_clear_bindings(stmt);
    sqlite3_finalize(stmt);
    return true;
}

bool SQLite::executeSelect(const std::string& statement, const BindList* binds, std::vector<Row>& results) {
    std::lock_guard lock(myLock);
    return executeSelect_noLock(statement, binds, results);
}

bool SQLite::executeSelect_noLock(const std::string& statement, const BindList* binds, std::vector<Row>& results) {
    if (!isOpen()) return false;
    sqlite3_stmt* stmt = nullptr;
    const int prepared = sqlite3_prepare_v2(statement, &stmt);
    if (prepared != SQLITE_OK) {
        Log::WriteError("error in statement prepare " + statement + ": " + sqlite3_errmsg() + " code " +
                        std::to_string(prepared));
        sqlite3_finalize(stmt);
        return false;
    }
    if (!bindValues(stmt, binds)) {
        Log::WriteError("error in statement bind values " + statement + ": " + sqlite3_errmsg());
        sqlite3_finalize(stmt);
        return false;
    }
    int rows = 0;
    while (true) {
        const int stepped = sqlite3_step(stmt);
        if (stepped == SQLITE_ROW) {
            results.push_back(readRow(stmt));
            if (++rows >= kMaxRows) {
                Log::WriteError("sqlite broke out of endless loop");
                break;
            }
        } else if (stepped == SQLITE_DONE || stepped == SQLITE_OK) {
            if (rows >= 999999) Log::WriteError("sqlite broke out of endless loop");
            break;
        } else {
            Log::WriteError("error in statement step " + statement + ": " + sqlite3_errmsg() + " code " +
                            std::to_string(stepped));
            results.clear();
            if (binds) sqlite3_clear_bindings(stmt);
            sqlite3_finalize(stmt);
            return false;
        }
    }
    if (binds) sqlite3_clear_bindings(stmt);
    sqlite3_finalize(stmt);
    return true;
}

bool SQLite::bindValues(sqlite3_stmt* statement, const BindList* binds) {
    if (!binds) return true;
    int i = 1;
    for (const BindValue& v : *binds) {
        int result = SQLITE_OK;
        switch (v.index()) {
            case 0: result = ::sqlite3_bind_text(statement, i, "", 0, SQLITE_TRANSIENT); break;
            case 1: result = ::sqlite3_bind_int(statement, i, std::get<std::int32_t>(v)); break;
            case 2: result = ::sqlite3_bind_int64(statement, i, std::get<std::int64_t>(v)); break;
            case 3: result = ::sqlite3_bind_double(statement, i, std::get<double>(v)); break;
            case 4: result = ::sqlite3_bind_double(statement, i, static_cast<double>(std::get<float>(v))); break;
            case 5: {
                const auto& bytes = std::get<std::vector<std::uint8_t>>(v);
                result = ::sqlite3_bind_blob(statement, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            case 6: {
                const auto& text = std::get<std::string>(v);
                result = ::sqlite3_bind_text(statement, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
            default:
                Log::WriteError(std::string("bad type for bind value ") + KindName(v));
                return false;
        }
        if (result != SQLITE_OK) return false;
        ++i;
    }
    return true;
}

Row SQLite::readRow(sqlite3_stmt* statement) {
    const int columns = ::sqlite3_column_count(statement);
    Row row;
    row.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const int type = ::sqlite3_column_type(statement, c);
        switch (type) {
            case SQLITE_INTEGER: row.emplace_back(static_cast<std::int64_t>(::sqlite3_column_int64(statement, c))); break;
            case SQLITE_FLOAT: row.emplace_back(::sqlite3_column_double(statement, c)); break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(::sqlite3_column_text(statement, c));
                const int bytes = ::sqlite3_column_bytes(statement, c);
                row.emplace_back(std::string(text ? text : "", text ? static_cast<std::size_t>(bytes) : 0));
                break;
            }
            case SQLITE_BLOB: {
                const auto* data = static_cast<const std::uint8_t*>(::sqlite3_column_blob(statement, c));
                const int bytes = ::sqlite3_column_bytes(statement, c);
                row.emplace_back(data ? std::vector<std::uint8_t>(data, data + bytes) : std::vector<std::uint8_t>{});
                break;
            }
            case SQLITE_NULL: row.emplace_back(std::monostate{}); break;
            default:
                Log::WriteError("unexpected sqlite type " + std::to_string(type));
                row.emplace_back(std::monostate{});
        }
    }
    return row;
}

}  // namespace Varnel::Database
