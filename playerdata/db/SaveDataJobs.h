#pragma once
// The save row: one row per account in "SaveData" holding the save blob, its format version, the
// store's generation and the blob's integrity hash.
//
// A save never replaces a stored one with a higher generation, so an older queued save that reaches
// the file after a newer synchronous one changes nothing. A stored save that is rejected (hash,
// version, generation or decode) is moved, bytes unchanged, into "SaveDataRejected" before anything
// can overwrite it; the game then starts as a new player and the rejected row stays recoverable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "playerdata/db/Job.h"

namespace Varnel::Database {

class SQLite;

class ReadSaveData : public Job {
public:
    std::string_view getStatement() const override {
        return "SELECT version, timestamp, generationCount, rawData, hash FROM SaveData WHERE accountId = ?;";
    }
    void _writeValues() override { writeInt64(accountId); }
    void _readValues() override;
    void AfterExecute(SQLite& db) override;

    // The hand-back: a good save goes to the slot store; a rejected one is kept aside.
    static void OnDone(Job& job);

    std::int64_t accountId;
    std::int32_t version = 0;  // 0: the account has no save row
    std::int32_t timestamp = 0;
    std::int32_t generationCount = 0;
    std::optional<std::vector<std::uint8_t>> rawData;
    std::optional<std::vector<std::uint8_t>> hash;
    // Set when the row failed its integrity check and was moved aside (row id in SaveDataRejected).
    std::int64_t keptAsideRowid = 0;

private:
    friend class Job;
    explicit ReadSaveData(std::int64_t account);
    std::string salt_;
    bool hashFailed_ = false;
};

class UpdateSaveData : public Job {
public:
    std::string_view getStatement() const override;
    // Computes the hash, once; the blob is the job's own and nobody changes it.
    void PrepareValues() override;
    void _writeValues() override;
    void AfterExecute(SQLite& db) override;

    std::int64_t accountId;
    std::int32_t version;
    std::int32_t timestamp;
    std::int32_t generationCount;
    std::vector<std::uint8_t> rawData;
    std::vector<std::uint8_t> hash;  // computed on the thread that runs the job, before it binds
    // False when the stored row already had a higher generation and was left as it was.
    bool written = false;

private:
    friend class Job;
    UpdateSaveData(std::int64_t account, std::int32_t ver, std::int32_t time, std::int32_t generation,
                   std::vector<std::uint8_t> blob);
    std::string salt_;
    bool hashed_ = false;
};

// Moving a rejected save row aside.
class RejectedSaveData {
public:
    static constexpr const char* table = "SaveDataRejected";

    // With the statement lock held: copies the row's bytes into SaveDataRejected and removes the
    // original (only while it is still that generation), both or neither. Answers the new row id,
    // 0 when it failed (the original then stays where it was).
    static std::int64_t Keep_noLock(SQLite& db, std::int64_t accountId, std::int32_t version, std::int32_t timestamp,
                                    std::int32_t generationCount, const std::optional<std::vector<std::uint8_t>>& rawData,
                                    const std::optional<std::vector<std::uint8_t>>& hash, const std::string& reason);
};

}  // namespace Varnel::Database
