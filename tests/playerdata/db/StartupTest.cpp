/*
 * Starts the game's database on empty, prepared and unusable files, and checks what start-up
 * creates, selects, reports and leaves alone. Most tests let one game create the file, edit its
 * rows over a separate connection and start a second game on it. Key facts live in KeyValDevice:
 * the schema version, the selected account and the language. Errors from the worker thread appear
 * in the log after a Frame call, so tests that look for them run one first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "playerdata/db/KeyValueJobs.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace {

using namespace Varnel::Database;
using testing_support::Game;

// Uses a fresh connection for each call and expects the select to succeed; a failure is recorded
// and whatever rows were read are returned.
std::vector<Row> Query(const std::string& path, const std::string& sql) {
    SQLite db;
    EXPECT_TRUE(db.open(path));
    std::vector<Row> rows;
    EXPECT_TRUE(db.executeSelect(sql, nullptr, rows));
    db.close();
    return rows;
}

// A map makes the comparison independent of row order. If a key were stored twice, the row read
// later would win, so duplicates do not show here.
std::map<std::string, std::string> DeviceRows(const std::string& path) {
    std::map<std::string, std::string> out;
    for (const Row& row : Query(path, "SELECT key, value FROM KeyValDevice;"))
        out[std::get<std::string>(row[0])] = std::get<std::string>(row[1]);
    return out;
}

class Startup : public ::testing::Test {
protected:
    std::string File() const { return folder / DatabaseBase::kFileName; }
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
};

TEST_F(Startup, FirstStartCreatesSchemaVersionOneAndTheDefaultAccount) {
    // Both ways of starting must leave the same file behind, so the same checks run for each.
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast start-up" : "frame by frame");
        testing_support::TempFolder here;
        {
            Game game(here.path(), fast);
            ASSERT_TRUE(game.StartDatabase());
            ASSERT_TRUE(Varnel::Database::selectedAccount);
            EXPECT_EQ(Varnel::Database::selectedAccount->accountId, 1);
            EXPECT_EQ(Varnel::Database::selectedAccount->name, "player");
            EXPECT_EQ(game.database->settingsDevice->get(static_cast<int>(KeyValueDevice::Lang)), "");
            // A positive rowid shows that the empty language is a stored row and not just a
            // default in memory.
            EXPECT_GT(game.database->settingsDevice->getInstance(static_cast<int>(KeyValueDevice::Lang))->rowid, 0);
        }
        const std::string path = here / DatabaseBase::kFileName;
        std::vector<std::string> schema;
        // SQLite keeps the text of each CREATE TABLE, so spelling and spacing count in the
        // comparison. Ordering by rowid gives the order of creation. The filter also skips the
        // index behind SaveData's primary key, whose sql is NULL and would make std::get throw.
        for (const Row& row : Query(path, "SELECT sql FROM sqlite_master WHERE type='table' ORDER BY rowid;"))
            schema.push_back(std::get<std::string>(row[0]));
        // SaveDataRejected is not in the list: a first start, with no save to refuse, does not
        // create it.
        EXPECT_EQ(schema, (std::vector<std::string>{
                              "CREATE TABLE KeyValDevice (key TEXT, value TEXT)",
                              "CREATE TABLE Accounts (name TEXT, password TEXT, accountId BIGINT)",
                              "CREATE TABLE ClientConfig(version INT, id INT, name TEXT, data TEXT)",
                              "CREATE TABLE KeyValUser (accountId BIGINT, key TEXT, value TEXT)",
                              "CREATE TABLE SaveData (accountId BIGINT, version INT, timestamp INT, generationCount "
                              "INT, rawData BLOB, hash BLOB, PRIMARY KEY(accountId))",
                          }));
        EXPECT_EQ(DeviceRows(path), (std::map<std::string, std::string>{
                                        {"Version", "1"}, {"SelectedAccount", "1"}, {"Lang", ""}}));
        const auto accounts = Query(path, "SELECT name, password, accountId FROM Accounts;");
        ASSERT_EQ(accounts.size(), 1u);
        EXPECT_EQ(std::get<std::string>(accounts[0][0]), "player");
        EXPECT_EQ(std::get<std::int64_t>(accounts[0][2]), 1);
    }
}

// Account 7 is added and selected by hand, so choosing it proves that the second start reads the
// stored selection and does not fall back to account 1.
TEST_F(Startup, SecondStartCreatesNothingAndSelectsTheStoredAccount) {
    { Game(folder.path()).StartDatabase(); }
    {
        SQLite db;
        ASSERT_TRUE(db.open(File()));
        ASSERT_TRUE(db.executeNonSelect("INSERT INTO Accounts VALUES ('second', '', 7);"));
        ASSERT_TRUE(db.executeNonSelect("UPDATE KeyValDevice SET value = '7' WHERE key = 'SelectedAccount';"));
        db.close();
    }
    // The first start may have logged its own schema update, which would spoil the last check.
    log.Clear();
    Game game(folder.path());
    ASSERT_TRUE(game.StartDatabase());
    EXPECT_EQ(Varnel::Database::selectedAccount->accountId, 7);
    EXPECT_EQ(Query(File(), "SELECT count(*) FROM KeyValDevice;").size(), 1u);
    // Three rows are Version, SelectedAccount and Lang; a second creation would have added to
    // them.
    EXPECT_EQ(std::get<std::int64_t>(Query(File(), "SELECT count(*) FROM KeyValDevice;")[0][0]), 3);
    EXPECT_FALSE(log.Has("updating from version"));
}

TEST_F(Startup, StoredValuesThatDoNotParse) {
    { Game(folder.path()).StartDatabase(); }
    {
        SQLite db;
        ASSERT_TRUE(db.open(File()));
        ASSERT_TRUE(db.executeNonSelect("UPDATE KeyValDevice SET value = 'one' WHERE key = 'Version';"));
        ASSERT_TRUE(db.executeNonSelect("UPDATE KeyValDevice SET value = 'x1' WHERE key = 'SelectedAccount';"));
        db.close();
    }
    Game game(folder.path());
    ASSERT_TRUE(game.StartDatabase());
    game.Frame();  // worker-thread errors reach the log on the main thread
    // Version 0: creation is tried, fails on the existing tables and is rolled back as a whole.
    EXPECT_TRUE(log.Has("updating from version 0 failed "));
    EXPECT_TRUE(log.Has("int parse failed x1"));
    // An account number that cannot be parsed falls back to the default account 1, and start-up
    // still succeeds.
    EXPECT_EQ(Varnel::Database::selectedAccount->accountId, 1);
    game.Quit();
    // The unreadable version is still there after the rollback, so the failed update wrote nothing
    // over it.
    EXPECT_EQ(DeviceRows(File()).at("Version"), "one");
}

// A file from a higher schema version starts normally, and its version is neither lowered nor run
// through the update.
TEST_F(Startup, ANewerSchemaVersionIsLeftAlone) {
    { Game(folder.path()).StartDatabase(); }
    {
        SQLite db;
        ASSERT_TRUE(db.open(File()));
        ASSERT_TRUE(db.executeNonSelect("UPDATE KeyValDevice SET value = '2' WHERE key = 'Version';"));
        db.close();
    }
    Game game(folder.path());
    ASSERT_TRUE(game.StartDatabase());
    game.Quit();
    EXPECT_EQ(DeviceRows(File()).at("Version"), "2");
    EXPECT_FALSE(log.Has("updating from version"));
}

TEST_F(Startup, AFileThatCannotBeOpenedStopsStartUpInsteadOfWaiting) {
    // The data folder is a plain file: nothing can be created below it.
    const std::string notAFolder = folder / "plain-file";
    std::ofstream(notAFolder) << "x";
    Game game(notAFolder);
    EXPECT_FALSE(game.StartDatabase());
    // The flag lets a caller tell a start that has failed from one that is still under way.
    EXPECT_TRUE(game.database->startupFailed);
    EXPECT_TRUE(log.Has("plain-file/Lokset.sqlite could not be opened (unable to open database file (Not a directory)): "
                        "start-up stops"));
    // Jobs queued anyway finish as not open: nothing waits for them for ever.
    auto job = Job::Make<ReadSaveData>(1);
    game.database->executeAsync(job);
    // finished() is awaited first, because done() gives the final result only once the job has
    // ended.
    Game::WaitFor([&] { return job->finished(); });
    EXPECT_EQ(job->done(), JobDoneBase::DatabaseNotOpen);
}

TEST_F(Startup, AFileThatIsNoDatabaseIsReportedAndLeftAsItIs) {
    const std::string garbage = "this is not a database, but it is somebody's file";
    std::ofstream(File()) << garbage;
    {
        Game game(folder.path());
        EXPECT_FALSE(game.StartDatabase());
        game.Frame();  // the worker's error reaches the log on the main thread
        EXPECT_TRUE(log.Has("could not be used (file is not a database); it is left as it is"));
    }
    // Read after the game's scope has closed, so its shutdown is covered by the comparison too.
    std::ifstream in(File());
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, garbage);
}

TEST_F(Startup, KeysAreBoundNotPasted) {
    Game game(folder.path());
    ASSERT_TRUE(game.StartDatabase());
    auto entry = std::make_shared<KeyValue>();
    // Pasted into the SQL text, the apostrophe would end the string literal early and break the
    // statement; as a bound value it is plain data.
    entry->key = "it's";
    auto create = Job::Make<CreateKeyValue>(entry, 42);
    create->onDone = &DatabaseBase::JobDone_CreateKeyValue;
    game.database->executeAsync(create);
    // Queued behind the insert, so it reads the table after the new row for account 42 has gone
    // in.
    auto read = Job::Make<ReadKeyValue>(KeyValue::tableKeyValUser, 42);
    game.database->executeAsync(read);
    game.Settle();
    EXPECT_EQ(create->done(), JobDoneBase::Done);
    // The maker's own entry has its rowid after the insert, which later updates need to find the
    // row.
    EXPECT_GT(entry->rowid, 0);
    ASSERT_EQ(read->listData.size(), 1u);
    EXPECT_EQ(read->listData[0]->key, "it's");
    EXPECT_EQ(read->listData[0]->value, "");
}

}  // namespace
