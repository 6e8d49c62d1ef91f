/*
 * Drives saves through the real game harness into an SQLite file, then inspects that file over a
 * separate connection or starts a second game on it. The tests cover an unchanged reload, refused
 * saves being moved to SaveDataRejected, the order of competing saves, the stored hash, and the
 * retry after a failed write. The order of steps matters: a game is settled, quit or destroyed
 * before its rows are read, and quitting may itself save again. Blobs are decoded with the game's
 * own loader to compare values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "playerdata/db/SaveDataHash.h"
#include "playerdata/db/SaveFailures.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace {

using namespace Varnel::Database;
using Varnel::UserDataHandling::IntValues;
using Varnel::UserDataHandling::UserDataBase;
using testing_support::Game;
using Bytes = std::vector<std::uint8_t>;

struct StoredRow {
    std::int64_t generation = 0;
    std::int64_t version = 0;
    Bytes rawData;
    Bytes hash;
};

// Gives each test its own folder and log capture. The helpers open their own connection to the
// file, so they see what was really stored and not what a running game holds in memory.
class SaveRoundTrip : public ::testing::Test {
protected:
    std::string File() const { return folder / DatabaseBase::kFileName; }

    // The select lists its columns in the order of StoredRow's fields, because the rows are
    // unpacked by position. A column holding another type than the one named in std::get throws.
    std::vector<StoredRow> Rows(const std::string& table) {
        SQLite db;
        EXPECT_TRUE(db.open(File()));
        std::vector<Row> rows;
        db.executeSelect("SELECT generationCount, version, rawData, hash FROM " + table + ";", nullptr, rows);
        db.close();
        std::vector<StoredRow> out;
        for (const Row& r : rows)
            out.push_back({std::get<std::int64_t>(r[0]), std::get<std::int64_t>(r[1]),
                           std::get<Bytes>(r[2]), std::get<Bytes>(r[3])});
        return out;
    }
    // The ASSERT macros leave this helper, not the calling test; a failure here is recorded but
    // the caller runs on.
    void Execute(const std::string& sql, const BindList& binds = {}) {
        SQLite db;
        ASSERT_TRUE(db.open(File()));
        ASSERT_TRUE(db.executeNonSelect(sql, binds));
        db.close();
    }
    // Decodes into a fresh UserDataBase, so the result comes from the blob and not from the state
    // of a running game.
    static std::int32_t CoinsIn(const Bytes& blob) {
        UserDataBase decoded;
        EXPECT_TRUE(decoded.LoadSave_v1(blob, 0));
        return decoded.intValues[static_cast<int>(IntValues::Coins)];
    }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
};

TEST_F(SaveRoundTrip, RandomStateSurvivesBlobDatabaseRestartAndLoad) {
    UserDataBase expected;
    {
        Game game(folder.path());
        game.Launch();
        std::mt19937_64 random(11);
        // The shift by 0 to 63 bits varies the magnitude: a shift of 0 keeps a full 64-bit value,
        // a shift of 63 leaves 0 or -1. Small, large, positive and negative numbers all turn up,
        // and the fixed seed repeats them on each run.
        auto any = [&] { return static_cast<std::int64_t>(random()) >> (random() % 64); };
        Brivo::UserData& data = game.data();
        for (auto& v : data.intValues) v = static_cast<std::int32_t>(any());
        // Floats and doubles are derived from integers, so they are finite. A NaN would never
        // equal itself and would break the comparisons after loading.
        for (auto& v : data.floatValues) v = static_cast<float>(any()) * 0.25f;
        for (auto& v : data.doubleValues) v = static_cast<double>(any()) / 3.0;
        for (auto& v : data.longValues) v = any();
        for (auto& v : data.statValues) v = any();
        data.setStat(Brivo::Enums::RUNTIMESTAT::CountRuns, 3);
        game.handler->CloseSession(false);  // the pause save: synchronous
        // Copied after the save, so that whatever CloseSession changes in the data, such as the
        // generation counter, is part of the expectation.
        expected.intValues = data.intValues;
        expected.floatValues = data.floatValues;
        expected.doubleValues = data.doubleValues;
        expected.longValues = data.longValues;
        expected.statValues = data.statValues;
        expected.generationCount = data.generationCount;
    }
    // The first game is gone by now; this one shares nothing with it but the folder, so equal
    // values must have come through the file.
    Game game(folder.path());
    ASSERT_TRUE(game.StartDatabase());
    auto read = game.ReadSave();
    EXPECT_EQ(read->done(), JobDoneBase::Done);
    const Brivo::UserData& loaded = game.data();
    EXPECT_EQ(loaded.intValues, expected.intValues);
    EXPECT_EQ(loaded.floatValues, expected.floatValues);
    EXPECT_EQ(loaded.doubleValues, expected.doubleValues);
    EXPECT_EQ(loaded.longValues, expected.longValues);
    EXPECT_EQ(loaded.statValues, expected.statValues);
    // The counter is compared with generationCountLoaded, the field that tells which generation
    // came from the database.
    EXPECT_EQ(loaded.generationCountLoaded, expected.generationCount);
}

TEST_F(SaveRoundTrip, AFlippedByteIsKeptAsideWithEveryByteAndTheGameStartsFresh) {
    {
        Game game(folder.path());
        game.Launch();
        game.data().setInt(IntValues::Coins, 1234);
    }
    // Read after the first game has been destroyed; at(0) throws if no save reached the table.
    const StoredRow original = Rows("SaveData").at(0);
    Bytes flipped = original.rawData;
    flipped[100] ^= 0x01;
    // The hash column is left alone, so the stored hash still belongs to the unflipped bytes. No
    // WHERE is needed with a single account's row.
    Execute("UPDATE SaveData SET rawData = ?;", BindList{flipped});

    // Drops what the first game logged, so the messages checked below belong to the second start.
    log.Clear();
    Game game(folder.path());
    ASSERT_TRUE(game.StartDatabase());
    auto read = game.ReadSave();
    game.Frame();
    EXPECT_EQ(read->done(), JobDoneBase::CustomCheckFailed);
    EXPECT_TRUE(log.Has("ReadSaveData hash not correct. Index "));
    EXPECT_TRUE(log.Has("Save data load failed 7 errors 0")) << log.All();
    EXPECT_TRUE(log.Has("failed its integrity check; it is kept in SaveDataRejected row 1"));
    EXPECT_EQ(game.data().getInt(IntValues::Coins), 0);  // a new player's state

    game.StartSession();
    game.Quit();
    const auto rejected = Rows("SaveDataRejected");
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(rejected[0].rawData, flipped);  // not one byte lost or changed
    // The old hash is kept too and still does not match the blob beside it: the row is preserved
    // as found, not rehashed.
    EXPECT_EQ(rejected[0].hash, original.hash);
    EXPECT_EQ(rejected[0].generation, original.generation);
    const auto current = Rows("SaveData");
    ASSERT_EQ(current.size(), 1u);  // the new player's save went in beside it
    EXPECT_EQ(CoinsIn(current[0].rawData), 0);
}

// These rows carry a correct hash, so they pass the integrity check and are refused later, once
// for their content and once for their version. Each must end up in SaveDataRejected with the
// matching reason.
TEST_F(SaveRoundTrip, SavesTheSlotStoreRefusesAreKeptAsideToo) {
    Bytes broken(451, 0);
    broken[3] = 0x83;  // 387 integer values claimed, 386 there
    struct Case {
        const char* reason;
        std::int32_t version;
        Bytes blob;
    };
    const Case cases[] = {{"decode failed", 1, broken}, {"unsupported version", 2, Bytes(451, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        testing_support::TempFolder here;
        { Game(here.path()).StartDatabase(); }
        const std::string path = here / DatabaseBase::kFileName;
        {
            SQLite db;
            ASSERT_TRUE(db.open(path));
            // Hashing with the case's own version matters, since the version is part of the hash:
            // version 2 hashed as 1 would fail the integrity check and never reach the version
            // test.
            const Bytes hash = SaveDataHash::GenerateHash(c.blob, c.version);
            // The values follow the table's column order: account 1, version, timestamp 0,
            // generation 40, blob, hash.
            ASSERT_TRUE(db.executeNonSelect("INSERT INTO SaveData VALUES (1, ?, 0, 40, ?, ?);",
                                            BindList{c.version, c.blob, hash}));
            db.close();
        }
        log.Clear();
        Game game(here.path());
        ASSERT_TRUE(game.StartDatabase());
        game.ReadSave();
        EXPECT_TRUE(log.Has(std::string("was rejected (") + c.reason + "); it is kept in SaveDataRejected row 1"));
        EXPECT_EQ(game.data().generationCount, 0);  // the refused save moved no counter
        EXPECT_EQ(game.data().generationCountLoaded, 0);
        game.StartSession();
        game.Quit();
        SQLite db;
        ASSERT_TRUE(db.open(path));
        std::vector<Row> rows;
        db.executeSelect("SELECT rawData, reason, generationCount FROM SaveDataRejected;", nullptr, rows);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(std::get<Bytes>(rows[0][0]), c.blob);
        EXPECT_EQ(std::get<std::string>(rows[0][1]), c.reason);
        // The 40 put into the row above arrives here, although the game's own counters stayed at
        // 0.
        EXPECT_EQ(std::get<std::int64_t>(rows[0][2]), 40);
        rows.clear();
        db.executeSelect("SELECT generationCount FROM SaveData;", nullptr, rows);
        EXPECT_EQ(rows.size(), 1u);  // the new player's save
        db.close();
    }
}

TEST_F(SaveRoundTrip, AnOlderQueuedSaveNeverReplacesANewerOne) {
    Game game(folder.path());
    game.Launch();
    game.Settle();
    Brivo::UserData& data = game.data();
    data.setInt(IntValues::Coins, 1);
    // The job is built while Coins is 1 and keeps that state; the later change to 2 does not reach
    // it.
    auto older = data.SaveToDatabase(0, 0, std::nullopt, false);  // made, not queued yet
    data.setInt(IntValues::Coins, 2);
    // The fourth argument chooses the queue; false runs the save before the call returns, so the
    // newer row is in place when the older job is queued.
    game.handler->savePlayerData(false, false, false, false, true, false);  // the pause save
    game.database->executeAsync(older);
    game.Settle();
    EXPECT_EQ(older->done(), JobDoneBase::Done);
    // Done and written answer different questions: the older job ran without an error, yet it
    // stored nothing because a newer generation was there.
    EXPECT_FALSE(older->written);
    // The skipped job must not mark the data as unsaved again, as the newer state is already on
    // disk.
    EXPECT_FALSE(data.NeedsSave());
    game.Quit();
    const auto rows = Rows("SaveData");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(CoinsIn(rows[0].rawData), 2);
}

// The hash is computed apart from the statement, on each path that runs a save: what is stored
// must be the job's blob with the hash of exactly those bytes.
TEST_F(SaveRoundTrip, EveryWayOfRunningASaveStoresTheBlobWithItsHash) {
    struct Case {
        const char* name;
        // Takes the same job by whichever route the case names; the checks afterwards are shared.
        std::function<void(Game&, const std::shared_ptr<UpdateSaveData>&)> run;
    };
    const std::vector<Case> cases = {
        {"synchronous", [](Game& g, const std::shared_ptr<UpdateSaveData>& j) { g.database->executeNonSelect(*j, true); }},
        {"queued", [](Game& g, const std::shared_ptr<UpdateSaveData>& j) { g.database->executeAsync(j); }},
        {"in a transaction",
         [](Game& g, const std::shared_ptr<UpdateSaveData>& j) {
             // Passing a vector runs its jobs as one group, with the save between the begin and
             // commit jobs.
             g.database->executeAsync(std::vector<Job::Ptr>{JobWriteDummy::begin(), j, JobWriteDummy::commit()});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder here;
        Game game(here.path());
        game.Launch();
        // Lets the jobs queued by the launch finish first, so none of them can mix with the save
        // under test.
        game.Settle();
        game.data().setInt(IntValues::Coins, 77);
        auto job = game.data().SaveToDatabase(0, 0, std::nullopt, false);
        ASSERT_NE(job, nullptr);
        c.run(game, job);
        // The queued routes need this wait before the job's result can be read; the synchronous
        // one has finished already.
        game.Settle();
        ASSERT_EQ(job->done(), JobDoneBase::Done);
        ASSERT_TRUE(job->written);
        // Read beside the game's connection, before its quit saves again.
        SQLite db;
        ASSERT_TRUE(db.open(here / DatabaseBase::kFileName));
        std::vector<Row> rows;
        db.executeSelect("SELECT version, rawData, hash FROM SaveData;", nullptr, rows);
        db.close();
        ASSERT_EQ(rows.size(), 1u);
        // SQLite hands integers back as 64 bits, while the hash takes a 32-bit version.
        const auto version = static_cast<std::int32_t>(std::get<std::int64_t>(rows[0][0]));
        const Bytes& blob = std::get<Bytes>(rows[0][1]);
        EXPECT_EQ(blob, job->rawData);
        EXPECT_EQ(std::get<Bytes>(rows[0][2]), job->hash);
        // Recomputed from the stored bytes and version, so a blob and a hash that came from
        // different states would show up here.
        EXPECT_EQ(job->hash, SaveDataHash::GenerateHash(blob, version));
        EXPECT_EQ(CoinsIn(blob), 77);
    }
}

// Both tables are renamed away to make the writes fail, then renamed back. A failed write must
// leave the player data and the device setting pending, so that the next save point stores them
// without a new change.
TEST_F(SaveRoundTrip, AFailedWriteIsRetriedAtTheNextSavePoint) {
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "queued" : "synchronous");
        testing_support::TempFolder here;
        Game game(here.path());
        game.Launch();
        game.Settle();
        // The count runs on across tests and passes, so the check compares the difference, not an
        // absolute number.
        const std::size_t failedBefore = Varnel::Database::SaveFailures::Count();
        game.database->executeNonSelect("ALTER TABLE SaveData RENAME TO Hidden;");
        game.database->executeNonSelect("ALTER TABLE KeyValDevice RENAME TO HiddenDevice;");
        game.data().setInt(IntValues::Coins, 5);
        game.handler->savePlayerData(false, false, false, async, true, false);
        SettingSave& device = *game.database->settingsDevice;
        const int lang = static_cast<int>(Varnel::Database::KeyValueDevice::Lang);
        device.set(lang, "Klingon");
        // The device setting goes through the queue in both passes; the async flag changes the
        // route of the player save alone.
        game.database->executeAsync(device.saveChanged(nullptr));
        game.Settle();
        EXPECT_TRUE(game.data().NeedsSave());  // not counted as saved
        EXPECT_EQ(device.numChanged(), 1) << "the device setting waits for the next save point too";
        EXPECT_EQ(Varnel::Database::SaveFailures::Count(), failedBefore + 2) << "both failures count for the run";
        // The tables return under their old names with their rows, so the retry works against the
        // same data.
        game.database->executeNonSelect("ALTER TABLE Hidden RENAME TO SaveData;");
        game.database->executeNonSelect("ALTER TABLE HiddenDevice RENAME TO KeyValDevice;");
        // Coins is not set again: this save happens because the earlier failure left NeedsSave
        // true.
        game.handler->savePlayerData(false, false, false, async, true, false);
        game.database->executeAsync(device.saveChanged(nullptr));
        game.Settle();
        EXPECT_FALSE(game.data().NeedsSave());
        EXPECT_EQ(device.numChanged(), 0);
        game.Frame();  // worker-thread errors reach the log on the main thread
        // The file path in the expected text ties the message to this pass's folder, since the log
        // is not cleared between passes.
        EXPECT_TRUE(log.Has("Saving to " + (here / DatabaseBase::kFileName) + " failed (UpdateSaveData): no such table"));
        game.Quit();
        SQLite db;
        ASSERT_TRUE(db.open(here / DatabaseBase::kFileName));
        std::vector<Row> rows;
        db.executeSelect("SELECT rawData FROM SaveData;", nullptr, rows);
        std::vector<Row> langs;
        db.executeSelect("SELECT value FROM KeyValDevice WHERE key = 'Lang';", nullptr, langs);
        db.close();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(CoinsIn(std::get<Bytes>(rows[0][0])), 5);
        ASSERT_EQ(langs.size(), 1u);
        // The row holds a variant, so the string is wrapped in a ColumnValue; the comparison
        // covers the stored type as well as the text.
        EXPECT_EQ(langs[0][0], Varnel::Database::ColumnValue(std::string("Klingon")));
    }
}

}  // namespace
