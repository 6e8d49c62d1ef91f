/*
 * Reads, writes and sets aside the save row of an account. On a read, _readValues checks the hash,
 * AfterExecute moves a row that failed it while the statement lock is still held, and OnDone loads
 * the save or logs why it did not; a save that passes the hash but is refused by LoadSave is set
 * aside from OnDone through DatabaseBase. On a write, PrepareValues hashes the blob, _writeValues
 * binds the row, and the generation condition in the statement decides whether a stored row
 * changes. Both jobs copy the salt when they are made, so a later change does not reach them.
 */
#include "playerdata/db/SaveDataJobs.h"

#include <ctime>

#include "core/logging/Log.h"
#include "playerdata/data/UserData.h"
#include "playerdata/db/DatabaseBase.h"
#include "playerdata/db/SQLite.h"
#include "playerdata/db/SaveDataHash.h"
#include "playerdata/data/DataHandler.h"

namespace Varnel::Database {
namespace {
// An absent column becomes the none kind, which is bound as empty text.
BindValue OptionalBlob(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (!bytes) return std::monostate{};
    return *bytes;
}

std::string RejectText(UserDataHandling::LoadSaveResult result) {
    switch (result) {
        case UserDataHandling::LoadSaveResult::UnsupportedVersion: return "unsupported version";
        case UserDataHandling::LoadSaveResult::OlderGeneration: return "same or older generation";
        case UserDataHandling::LoadSaveResult::DecodeFailed: return "decode failed";
        default: return "rejected";
    }
}
}  // namespace

ReadSaveData::ReadSaveData(std::int64_t account)
    : Job(ID::ReadSaveData, true), accountId(account), salt_(SaveDataHash::Salt()) {
    onDone = &ReadSaveData::OnDone;
}

// The reads follow the column order of the SELECT, so a change to one needs the same change in the
// other.
void ReadSaveData::_readValues() {
    version = readInt32();
    timestamp = readInt32();
    generationCount = readInt32();
    if (nextColumnIsNull()) {
        // A null is not read, so the cursor is moved by hand; otherwise the next check would look
        // at this column again.
        ++cursor_;
        rawData.reset();
    } else {
        rawData = readByteArray();
    }
    if (nextColumnIsNull()) {
        ++cursor_;
        hash.reset();
    } else {
        hash = readByteArray();
    }
    // Version 0 stands for no stored save, so there is nothing to check. The result is only noted
    // here, as moving the row needs the database that AfterExecute receives.
    hashFailed_ = version != 0 && !SaveDataHash::CheckHash(version, rawData, hash, salt_);
}

void ReadSaveData::AfterExecute(SQLite& db) {
    if (!hashFailed_ || finished()) return;
    // Still under the lock of this read: nothing can overwrite the row before it is safe. The code
    // is set only then, so whoever polls it finds the row already kept.
    keptAsideRowid =
        RejectedSaveData::Keep_noLock(db, accountId, version, timestamp, generationCount, rawData, hash, "integrity hash");
    // Set even when Keep_noLock answered 0, because the save must not be loaded either way; OnDone
    // then leaves out the line naming the kept row.
    setDone(JobDoneBase::CustomCheckFailed);
}

void ReadSaveData::OnDone(Job& job) {
    auto& read = static_cast<ReadSaveData&>(job);
    if (read.errors || read.done() != JobDoneBase::Done) {
        Log::WriteError("Save data load failed " + std::to_string(static_cast<int>(read.done())) + " errors " +
                        std::to_string(read.errors));
        if (read.keptAsideRowid != 0)
            Log::WriteError("The stored save of account " + std::to_string(read.accountId) + " (generation " +
                            std::to_string(read.generationCount) + ") failed its integrity check; it is kept in " +
                            RejectedSaveData::table + " row " + std::to_string(read.keptAsideRowid) +
                            " and the game starts as a new player");
        return;
    }
    if (read.version == 0) return;  // a new player
    Brivo::UserData* userData = Brivo::DataHandler::UserDataInstance();
    if (!userData) {
        Log::WriteError("Save data read but there is no user data to load it into");
        return;
    }
    // CheckHash fails a missing blob, so a read that gets this far should hold one; the empty
    // vector just unwraps the optional.
    const auto result = userData->LoadSave(read.version, read.timestamp, read.generationCount,
                                           read.rawData.value_or(std::vector<std::uint8_t>{}));
    if (result == UserDataHandling::LoadSaveResult::Accepted) return;
    DatabaseBase* database = DatabaseBase::_instance.Get();
    // Row 0 covers both a missing database object and a move that failed.
    const std::int64_t row = database ? database->KeepSaveDataAside(read, RejectText(result)) : 0;
    Log::WriteError("The stored save of account " + std::to_string(read.accountId) + " (generation " +
                    std::to_string(read.generationCount) + ") was rejected (" + RejectText(result) + "); " +
                    (row != 0 ? "it is kept in " + std::string(RejectedSaveData::table) + " row " + std::to_string(row)
                              : std::string("it could not be kept aside and stays in SaveData")));
}

UpdateSaveData::UpdateSaveData(std::int64_t account, std::int32_t ver, std::int32_t time, std::int32_t generation,
                               std::vector<std::uint8_t> blob)
    : Job(ID::UpdateSaveData, false),
      accountId(account),
      version(ver),
      timestamp(time),
      generationCount(generation),
      rawData(std::move(blob)),
      salt_(SaveDataHash::Salt()) {}

// With generation 7 stored, an incoming 7 or 8 replaces the row, while a 6 changes nothing and the
// statement still succeeds. An account without a row gets a plain insert with no comparison. ON
// CONFLICT(accountId) needs a unique key on that column.
std::string_view UpdateSaveData::getStatement() const {
    return "INSERT INTO SaveData (accountId, version, timestamp, generationCount, rawData, hash) "
           "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT(accountId) DO UPDATE SET version = excluded.version, "
           "timestamp = excluded.timestamp, generationCount = excluded.generationCount, rawData = excluded.rawData, "
           "hash = excluded.hash WHERE excluded.generationCount >= SaveData.generationCount;";
}

// The hash is not computed again after the first call, so rawData and version must stay as they
// are from then on.
void UpdateSaveData::PrepareValues() {
    if (hashed_) return;
    hash = SaveDataHash::GenerateHash(rawData, version, salt_);
    hashed_ = true;
}

void UpdateSaveData::_writeValues() {
    PrepareValues();  // a runner that did not prepare the job
    // Bound in the order of the six placeholders in getStatement.
    writeInt64(accountId);
    writeInt32(version);
    writeInt32(timestamp);
    writeInt32(generationCount);
    writeByteArray(rawData);
    writeByteArray(hash);
}

// A save held back by the generation condition counts 0 changed rows, which is how it is told from
// a stored one. The count belongs to the connection's latest write, so it has to be read before
// another statement runs.
void UpdateSaveData::AfterExecute(SQLite& db) { written = !finished() && db.sqlite3_changes() > 0; }

std::int64_t RejectedSaveData::Keep_noLock(SQLite& db, std::int64_t accountId, std::int32_t version,
                                           std::int32_t timestamp, std::int32_t generationCount,
                                           const std::optional<std::vector<std::uint8_t>>& rawData,
                                           const std::optional<std::vector<std::uint8_t>>& hash,
                                           const std::string& reason) {
    // A savepoint works inside an open transaction and starts one when there is none, whereas
    // BEGIN fails inside a transaction.
    if (!db.executeNonSelect_noLock("SAVEPOINT keep_rejected_save;")) return 0;
    const BindList row{accountId, version, timestamp, generationCount, OptionalBlob(rawData), OptionalBlob(hash), reason,
                       static_cast<std::int64_t>(std::time(nullptr))};
    const BindList original{accountId, generationCount};
    // The table is created on the first rejection. The chain stops at the first failure, so the
    // original is not deleted unless its copy went in.
    const bool ok =
        db.executeNonSelect_noLock("CREATE TABLE IF NOT EXISTS SaveDataRejected (accountId BIGINT, version INT, "
                                   "timestamp INT, generationCount INT, rawData BLOB, hash BLOB, reason TEXT, "
                                   "rejectedAt INT);") &&
        db.executeNonSelect_noLock("INSERT INTO SaveDataRejected (accountId, version, timestamp, generationCount, "
                                   "rawData, hash, reason, rejectedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?);",
                                   &row);
    const std::int64_t rowid = ok ? db.sqlite3_last_insert_rowid() : 0;
    // The generation condition spares a row that was replaced since the read: if 7 was rejected
    // and 8 is stored by now, nothing is deleted and the copy of 7 is still kept.
    if (ok && db.executeNonSelect_noLock("DELETE FROM SaveData WHERE accountId = ? AND generationCount = ?;", &original)) {
        db.executeNonSelect_noLock("RELEASE keep_rejected_save;");
        return rowid;
    }
    // ROLLBACK TO undoes the work but leaves the savepoint open; the RELEASE after it closes it,
    // and with it the transaction it may have started.
    db.executeNonSelect_noLock("ROLLBACK TO keep_rejected_save;");
    db.executeNonSelect_noLock("RELEASE keep_rejected_save;");
    return 0;
}

}  // namespace Varnel::Database
