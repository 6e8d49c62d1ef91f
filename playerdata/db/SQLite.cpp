/*
 * Runs SQL text on one SQLite connection and keeps compiled statements for reuse. executeNonSelect
 * and executeSelect take myLock and pass to their _noLock forms, which are for a caller already
 * holding it; these meet in run_noLock, which prepares, binds, steps through the rows and then
 * resets or finalizes the statement. Bind and row steps are plain callbacks with a context
 * pointer. Statement failures go through fail_noLock, which must run before a further SQLite call
 * replaces the connection's error. open must succeed first, and close finalizes the kept
 * statements before it ends the connection.
 */
#include "playerdata/db/SQLite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/logging/Log.h"

namespace Varnel::Database {
namespace {
constexpr int kMaxRows = 1000001;
constexpr std::size_t kMaxKeptStatements = 64;

// The cases follow the order of the alternatives in BindValue, so both change together.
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
    // An open connection is kept as it is, even when filename names another file.
    if (isOpen()) return true;
    // The save holds the player's progress: the file (and SQLite's journal files, which copy its
    // mode) is for the owner only.
    //
    // No link is followed, as for every other saved file: a link in the save's place (or in its
    // journal's) would write another folder's save behind that folder's lock, or a file anywhere.
    // The link is replaced; what it names is left alone.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string path = filename + suffix;
        struct stat st {};
        // lstat describes the link itself; stat would describe its target and S_ISLNK would never
        // hold. A missing file fails here and is passed over.
        if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            if (::unlink(path.c_str()) == 0) {
                Log::WriteWarning("SQLite", "a symbolic link in place of " + path + " was replaced by the game's own file");
            } else {
                lastError_ = path + " is a symbolic link and could not be replaced (" + std::strerror(errno) + ")";
                Log::WriteError("error opening " + filename + ": " + lastError_);
                return false;
            }
        }
    }
    int createError = 0;
    if (::access(filename.c_str(), F_OK) != 0) {
        // The file is made here so that this mode applies from its first moment; SQLite takes an
        // empty file as a new database. O_EXCL fails when the file has appeared since the access
        // call, and that EEXIST is no error, as SQLite then opens what is there.
        const int fd = ::open(filename.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
        } else if (errno != EEXIST) {
            createError = errno;
        }
    }
    sqlite3* handle = nullptr;
    // SQLITE_OPEN_NOFOLLOW refuses a link that appears after the loop above.
    const int result = ::sqlite3_open_v2(filename.c_str(), &handle,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (result != SQLITE_OK) {
        // Where the file could not even be made (a read-only mount, a folder without write access),
        // that is the cause; SQLite's own retry only adds "No such file or directory".
        const int systemError = createError != 0 ? createError : handle ? ::sqlite3_system_errno(handle) : 0;
        // SQLite can hand back a handle even when opening fails: its message is read first, then
        // it is closed below. Without a handle only the result code can be put into words.
        lastError_ = std::string(handle ? ::sqlite3_errmsg(handle) : ::sqlite3_errstr(result)) +
                     (systemError != 0 ? std::string(" (") + std::strerror(systemError) + ")" : std::string());
        Log::WriteError("error opening " + filename + " code " + std::to_string(result) + ": " + lastError_);
        if (handle) ::sqlite3_close(handle);
        return false;
    }
    filename_ = filename;
    readOnlyReason_.clear();
    // SQLite falls back to reading a file it may not write; say why once, for the failures to come.
    if (::sqlite3_db_readonly(handle, "main") == 1)
        readOnlyReason_ = ::access(filename.c_str(), W_OK) != 0 ? std::string(std::strerror(errno)) : "read-only";
    // Published last, when filename_ and readOnlyReason_ are already set for the error texts.
    conn.store(handle);
    return true;
}

void SQLite::close() {
    if (!isOpen()) return;
    // sqlite3_close refuses with SQLITE_BUSY while a prepared statement remains, so the kept ones
    // go first.
    finalizeKept();
    // From here sqlite3_errmsg answers "not open" and sqlite3_interrupt does nothing, so the steps
    // below use the local handle.
    sqlite3* handle = conn.exchange(nullptr);
    // The last connection's close checkpoints too, but says nothing when it cannot: do it first, where
    // a failure can be reported.
    if (!::sqlite3_db_readonly(handle, "main")) {
        // TRUNCATE moves the whole write-ahead log into the database file and cuts the log to zero
        // bytes. A failure is logged and the close goes on.
        const int checkpointed = ::sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (checkpointed != SQLITE_OK)
            Log::WriteError("could not checkpoint " + filename_ + ": " + ::sqlite3_errmsg(handle) + " code " +
                            std::to_string(checkpointed));
    }
    if (::sqlite3_close(handle) != SQLITE_OK) {
        // sqlite3_close leaves the connection open when it fails, so its message can still be
        // read; sqlite3_close_v2 then frees it once the last statement is finalized.
        Log::WriteError("could not close " + filename_ + ": " + ::sqlite3_errmsg(handle));
        ::sqlite3_close_v2(handle);
    }
}

std::string SQLite::sqlite3_errmsg() const {
    sqlite3* handle = conn.load();
    return handle ? ::sqlite3_errmsg(handle) : std::string("not open");
}

// Takes no lock, so it can stop a statement that another thread is running under myLock; SQLite
// permits this call from another thread as long as the connection is not closed meanwhile.
void SQLite::sqlite3_interrupt() const {
    if (sqlite3* handle = conn.load()) ::sqlite3_interrupt(handle);
}

void SQLite::finalizeKept() {
    for (auto& [sql, kept] : kept_) ::sqlite3_finalize(kept.statement);
    kept_.clear();
}

void SQLite::fail_noLock(const char* stage, std::string_view sql, int code) {
    sqlite3* handle = conn.load();
    // The low byte is the primary code: 778 (SQLITE_IOERR_WRITE) & 0xff gives 10 (SQLITE_IOERR).
    const int primary = code & 0xff;
    // SQLite keeps the system's error only when nothing ran after the failing call; errno, cleared
    // before each call into the library, still holds a failed write's when a rollback ran afterwards.
    int systemError = handle ? ::sqlite3_system_errno(handle) : 0;
    if (systemError == 0 && (primary == SQLITE_IOERR || primary == SQLITE_FULL)) systemError = errno;
    lastError_ = sqlite3_errmsg();
    if (systemError != 0 && (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN ||
                             primary == SQLITE_READONLY || primary == SQLITE_PERM)) {
        lastError_ += std::string(" (") + std::strerror(systemError) + ")";
    } else if (primary == SQLITE_READONLY) {
        // Either the file or its folder (where the journal files must be made) is not writable.
        std::string folder = filename_.substr(0, filename_.find_last_of('/') + 1);
        // A bare "save.db" has no slash: find_last_of gives npos, npos + 1 wraps to 0 and the
        // folder is empty, while "/data/save.db" gives "/data/".
        if (folder.empty()) folder = ".";
        if (!readOnlyReason_.empty())
            lastError_ += " (" + readOnlyReason_ + ")";
        else if (::access(folder.c_str(), W_OK) != 0)
            lastError_ += " (the folder " + folder + ": " + std::strerror(errno) + ")";
    }
    Log::WriteError(std::string("error in statement ") + stage + " " + std::string(sql) + ": " + lastError_ + " code " +
                    std::to_string(code) + " in " + filename_);
}

// Gives back a compiled statement and, through kept, its cache entry; a null kept tells run_noLock
// to finalize the statement itself. A null result means a logged compile error or, without a log
// line, text that holds no SQL.
sqlite3_stmt* SQLite::prepare_noLock(std::string_view sql, Kept*& kept) {
    kept = nullptr;
    // An entry in use belongs to a run still under way, for example when a row callback runs the
    // same text; sharing it would disturb that run's position, so a second statement is compiled.
    if (auto it = kept_.find(sql); it != kept_.end() && !it->second.inUse) {
        kept = &it->second;
        kept->inUse = true;
        return kept->statement;
    }
    sqlite3_stmt* statement = nullptr;
    errno = 0;
    const int prepared =
        ::sqlite3_prepare_v2(conn.load(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (prepared != SQLITE_OK) {
        fail_noLock("prepare", sql, prepared);
        ::sqlite3_finalize(statement);
        return nullptr;
    }
    // The contains check keeps such a second statement out, and a full map takes no more: with 64
    // texts kept, a new one is compiled and finalized on each run.
    if (statement && kept_.size() < kMaxKeptStatements && !kept_.contains(sql)) {
        kept = &kept_.emplace(std::string(sql), Kept{statement, true}).first->second;
    }
    return statement;
}

StatementResult SQLite::run_noLock(std::string_view sql, BindStep bind, RowStep row, void* context, int maxRows) {
    if (!isOpen()) return StatementResult::PrepareFailed;
    Kept* kept = nullptr;
    sqlite3_stmt* statement = prepare_noLock(sql, kept);
    if (!statement) return StatementResult::PrepareFailed;
    StatementResult result = StatementResult::Done;
    if (bind && !bind(context, statement)) {
        fail_noLock("bind values", sql, ::sqlite3_errcode(conn.load()));
        result = StatementResult::BindFailed;
    }
    for (int rows = 0; result == StatementResult::Done;) {
        errno = 0;
        const int stepped = ::sqlite3_step(statement);
        if (stepped == SQLITE_DONE) break;
        if (stepped != SQLITE_ROW) {
            fail_noLock("step", sql, stepped);
            result = StatementResult::StepFailed;
            break;
        }
        if (row && !row(context, statement)) {
            fail_noLock("read values", sql, SQLITE_OK);
            result = StatementResult::ReadFailed;
            break;
        }
        // Counted after the row was delivered, so maxRows 1 gives one row. Reaching the cap leaves
        // the result at Done.
        if (++rows >= maxRows) {
            Log::WriteError("sqlite broke out of endless loop");
            break;
        }
    }
    // Failures were reported above, before reset or finalize could change the connection's error.
    // Bindings are cleared because reset alone keeps them for the next run.
    if (kept) {
        // Reset at once: a kept statement left mid-way would hold its read open and block checkpoints.
        ::sqlite3_reset(statement);
        ::sqlite3_clear_bindings(statement);
        kept->inUse = false;
    } else {
        ::sqlite3_finalize(statement);
    }
    return result;
}

namespace {
// What the two callbacks below get through run_noLock's void pointer. results is null for
// executeNonSelect, which passes no row callback, so TakeRow never sees it that way.
struct SelectContext {
    SQLite* db;
    const BindList* binds;
    std::vector<Row>* results;
};

bool BindFromList(void* context, sqlite3_stmt* statement) {
    auto* c = static_cast<SelectContext*>(context);
    return c->db->bindValues(statement, c->binds);
}

bool TakeRow(void* context, sqlite3_stmt* statement) {
    auto* c = static_cast<SelectContext*>(context);
    c->results->push_back(c->db->readRow(statement));
    return true;
}
}  // namespace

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
    SelectContext context{this, binds, nullptr};
    return run_noLock(statement, binds ? &BindFromList : nullptr, nullptr, &context, kMaxRows) == StatementResult::Done;
}

bool SQLite::executeSelect(const std::string& statement, const BindList* binds, std::vector<Row>& results) {
    std::lock_guard lock(myLock);
    return executeSelect_noLock(statement, binds, results);
}

bool SQLite::executeSelect_noLock(const std::string& statement, const BindList* binds, std::vector<Row>& results) {
    SelectContext context{this, binds, &results};
    const std::size_t before = results.size();
    if (run_noLock(statement, binds ? &BindFromList : nullptr, &TakeRow, &context, kMaxRows) == StatementResult::Done)
        return true;
    // Rows are appended: with 3 rows present and a failure after 5 more, the caller gets its 3
    // back.
    results.resize(before);  // no partial result
    return false;
}

bool SQLite::bindValues(sqlite3_stmt* statement, const BindList* binds) {
    if (!binds) return true;
    int i = 1;
    for (const BindValue& v : *binds) {
        int result = SQLITE_OK;
        switch (v.index()) {
            // An absent value is bound as zero-length text, not NULL, although readRow gives this
            // same alternative for a NULL column.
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

// Copies each column out, because SQLite's pointers last only until the next step or reset.
// Integers come back as int64, so a value bound as Int32 reads back as Int64.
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
