/*
 * Reads and rewrites the SaveData row of accountId 1, with a separate SQLite connection for each
 * read or write. An edit runs in one direction: the stored blob and timestamp load a UserData, the
 * callback changes it, and the blob generated from it goes back together with a fresh hash.
 * Failures come back as an empty optional, false or a message.
 */
#include "tests/run/StoredSave.h"

#include <sqlite3.h>

#include "playerdata/data/UserData.h"
#include "playerdata/db/SaveDataHash.h"

namespace brivo_test {

std::optional<StoredSave> ReadSave(const std::filesystem::path& database) {
    sqlite3* db = nullptr;
    std::optional<StoredSave> save;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT timestamp, rawData FROM SaveData WHERE accountId = 1;", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            save.emplace();
            save->timestamp = sqlite3_column_int(statement, 0);
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, 1));
            // The column's memory belongs to the statement, so the bytes are copied out before the
            // finalize. A NULL or zero-length column gives zero bytes and so an empty vector.
            save->blob.assign(bytes, bytes + sqlite3_column_bytes(statement, 1));
        }
        sqlite3_finalize(statement);
    }
    // SQLite can hand out a handle even when opening fails, so the close stands outside the
    // success branch.
    sqlite3_close(db);
    return save;
}

bool WriteSave(const std::filesystem::path& database, const std::vector<std::uint8_t>& blob, std::int32_t version) {
    sqlite3* db = nullptr;
    bool written = false;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        const std::vector<std::uint8_t> hash = Varnel::Database::SaveDataHash::GenerateHash(blob, version);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db,
                               "UPDATE SaveData SET rawData = ?1, hash = ?2, generationCount = generationCount + 1 "
                               "WHERE accountId = 1;",
                               -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_blob(statement, 1, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            sqlite3_bind_blob(statement, 2, hash.data(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
            // An UPDATE that matches no row also ends in SQLITE_DONE, so the change count must be
            // 1 as well.
            written = sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(db) == 1;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return written;
}

std::string EditSave(const std::filesystem::path& database, const std::function<void(Brivo::UserData&)>& edit) {
    const std::optional<StoredSave> stored = ReadSave(database);
    if (!stored) return "no stored save in " + database.string();
    Brivo::UserData user;
    if (!user.LoadSave_v1(stored->blob, stored->timestamp)) return "the save in " + database.string() + " does not load";
    edit(user);
    std::int32_t version = 0;
    // The version set here must reach WriteSave with this same blob, because the hash is generated
    // from both.
    const std::vector<std::uint8_t> blob = user.GenerateSaveData(version);
    if (!WriteSave(database, blob, version)) return "the edited save was not written to " + database.string();
    return {};
}

}  // namespace brivo_test
