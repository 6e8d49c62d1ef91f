/*
 * Carries a job's values into and out of one prepared SQLite statement. writeValues and readValues
 * lend the job a statement handle and set the cursor, then call its _writeValues or _readValues,
 * whose helpers each take the next parameter or column. The order of those helper calls must
 * therefore match the ? marks or selected columns in getStatement. A job released before it ran is
 * handed to DatabaseWorker first.
 */
#include "playerdata/db/Job.h"

#include <algorithm>

#include "core/logging/Log.h"
#include "playerdata/db/DatabaseWorker.h"

namespace Varnel::Database {
namespace {
std::atomic<std::int32_t> jobCounter{0};
}

std::string ToString(ID id) {
    switch (id) {
        case ID::None: return "None";
        case ID::WriteDummy: return "WriteDummy";
        case ID::ReadInt: return "ReadInt";
        case ID::ReadString: return "ReadString";
        case ID::Reserved4: return "Reserved4";
        case ID::Reserved5: return "Reserved5";
        case ID::Reserved6: return "Reserved6";
        case ID::Reserved7: return "Reserved7";
        case ID::Reserved8: return "Reserved8";
        case ID::Reserved9: return "Reserved9";
        case ID::Reserved10: return "Reserved10";
        case ID::ReadAccounts: return "ReadAccounts";
        case ID::CreateAccount: return "CreateAccount";
        case ID::UpdateAccount: return "UpdateAccount";
        case ID::ReadClientConfig: return "ReadClientConfig";
        case ID::CreateClientConfig: return "CreateClientConfig";
        case ID::UpdateClientConfig: return "UpdateClientConfig";
        case ID::ReadKeyValue: return "ReadKeyValue";
        case ID::CreateKeyValue: return "CreateKeyValue";
        case ID::UpdateKeyValue: return "UpdateKeyValue";
        case ID::ReadSaveData: return "ReadSaveData";
        case ID::UpdateSaveData: return "UpdateSaveData";
    }
    return std::to_string(static_cast<int>(id));
}

// fetch_add returns the old count, so the first job gets instanceID 1; being atomic, it gives two
// threads making jobs at once different numbers.
Job::Job(ID kind, bool isRead) : id(kind), read(isRead), instanceID(jobCounter.fetch_add(1) + 1) {}

Job::~Job() = default;

// Called by the deleter that Make installs, while the object is still whole, so getStatement and
// the value methods reach the derived class; from ~Job they no longer would.
void Job::ReleaseUnfinished(Job& job) {
    if (job.finished()) return;
    if (!DatabaseWorker::RunForgottenJob(job)) Log::WriteError("db instance is null");
    Log::WriteError("someone forgot to execute job! " + ToString(job.id) + " " + std::string(job.getStatement()));
}

void Job::writeValues(sqlite3_stmt* handle) {
    statementHandle_ = handle;
    // SQLite numbers parameters from 1 but columns from 0, hence the other start in readValues.
    cursor_ = 1;
    _writeValues();
    statementHandle_ = nullptr;
}

void Job::readValues(sqlite3_stmt* handle) {
    statementHandle_ = handle;
    cursor_ = 0;
    _readValues();
    statementHandle_ = nullptr;
}

void Job::writeInt16(std::int16_t value) { writeInt32(value); }

void Job::writeInt32(std::int32_t value) {
    // A failed bind marks the job and still moves the cursor; a later good bind leaves the mark
    // set.
    if (sqlite3_bind_int(statementHandle_, cursor_++, value) != SQLITE_OK) errors = 1;
}

void Job::writeInt64(std::int64_t value) {
    if (sqlite3_bind_int64(statementHandle_, cursor_++, value) != SQLITE_OK) errors = 1;
}

void Job::writeFloat(float value) { writeDouble(static_cast<double>(value)); }

void Job::writeDouble(double value) {
    if (sqlite3_bind_double(statementHandle_, cursor_++, value) != SQLITE_OK) errors = 1;
}

void Job::writeByteArray(const std::vector<std::uint8_t>& bytes) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the vector may go away
    // before the statement runs.
    if (sqlite3_bind_blob(statementHandle_, cursor_++, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        errors = 1;
}

void Job::writeString(const std::string& text) {
    if (sqlite3_bind_text(statementHandle_, cursor_++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        errors = 1;
}

std::int16_t Job::readInt16() {
    const int v = sqlite3_column_int(statementHandle_, cursor_++);
    // A stored 40000 becomes 32767; a bare cast would turn it into -25536.
    return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

std::int32_t Job::readInt32() { return sqlite3_column_int(statementHandle_, cursor_++); }
std::int64_t Job::readInt64() { return sqlite3_column_int64(statementHandle_, cursor_++); }
float Job::readFloat() { return static_cast<float>(sqlite3_column_double(statementHandle_, cursor_++)); }
double Job::readDouble() { return sqlite3_column_double(statementHandle_, cursor_++); }

std::string Job::readString() {
    const int column = cursor_++;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statementHandle_, column));
    // Asked after sqlite3_column_text, which may convert the value and so change its byte count.
    // The count also keeps text with embedded zero bytes whole.
    const int bytes = sqlite3_column_bytes(statementHandle_, column);
    if (!text || bytes <= 0) return {};
    return std::string(text, static_cast<std::size_t>(bytes));
}

std::vector<std::uint8_t> Job::readByteArray() {
    const int column = cursor_++;
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statementHandle_, column));
    const int bytes = sqlite3_column_bytes(statementHandle_, column);
    if (!data || bytes <= 0) return {};
    return std::vector<std::uint8_t>(data, data + bytes);
}

// Leaves the cursor in place and must come before the read, since the read helpers turn NULL into
// 0 or an empty value.
bool Job::nextColumnIsNull() const { return sqlite3_column_type(statementHandle_, cursor_) == SQLITE_NULL; }

Job::Ptr JobWriteDummy::begin() { return Make<JobWriteDummy>("BEGIN;"); }
Job::Ptr JobWriteDummy::commit() { return Make<JobWriteDummy>("COMMIT;"); }

}  // namespace Varnel::Database
