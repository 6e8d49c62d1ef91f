/*
 * Checks the layer over SQLite on real files in temporary folders: opening and closing, binding
 * and reading values, error reports and the reuse of prepared statements. Calls answer with a bool
 * and log the cause of a failure, so the failure tests look at both. The fixture gives each test
 * an open database with one empty table, t, and closes it afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "playerdata/db/SQLite.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace {

using Varnel::Database::BindList;
using Varnel::Database::ColumnValue;
using Varnel::Database::Row;
using Varnel::Database::SQLite;

class SQLiteLayer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.open(folder / "layer.sqlite"));
        // Columns without a declared type have no affinity that would turn text into numbers or
        // back, so a value is stored in the kind it was bound as.
        ASSERT_TRUE(db.executeNonSelect("CREATE TABLE t (a, b);"));
    }
    void TearDown() override { db.close(); }

    std::vector<Row> Select(const std::string& sql) {
        std::vector<Row> rows;
        EXPECT_TRUE(db.executeSelect(sql, nullptr, rows));
        return rows;
    }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    SQLite db;
};

TEST_F(SQLiteLayer, OpensOnceClosesOnceAndKeepsTheFileToItsOwner) {
    sqlite3* handle = db.handle();
    // The other path makes no difference: an open layer answers true and keeps its connection, so
    // changing files takes a close first.
    EXPECT_TRUE(db.open(folder / "other.sqlite"));
    EXPECT_EQ(db.handle(), handle);  // already open: unchanged
    struct stat info {};
    ASSERT_EQ(stat((folder / "layer.sqlite").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    db.close();
    db.close();
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.executeNonSelect("SELECT 1;"));

    SQLite broken;
    // open does not create missing parent folders.
    EXPECT_FALSE(broken.open(folder / "missing-folder/x.sqlite"));
    EXPECT_TRUE(log.Has("error opening " + (folder / "missing-folder/x.sqlite") + " code 14"));
}

// A link in the save's place would write wherever it points: another data folder's save behind that
// folder's lock, or a new file anywhere. The game writes its own file instead and leaves the target be.
TEST_F(SQLiteLayer, ALinkInTheSavesPlaceIsReplacedAndItsTargetLeftAlone) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        bool targetExists;
    } cases[] = {{"dangling link", false}, {"link to another folder's save", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder other;
        const std::string target = other / "Lokset.sqlite";
        if (c.targetExists) {
            SQLite theirs;
            ASSERT_TRUE(theirs.open(target));
            ASSERT_TRUE(theirs.executeNonSelect("CREATE TABLE theirs (x);"));
            theirs.close();
        }
        const auto before = fs::exists(target) ? fs::file_size(target) : 0;
        const std::string save = folder / (std::string("save-") + (c.targetExists ? "a" : "b") + ".sqlite");
        fs::create_symlink(target, save);
        SQLite mine;
        ASSERT_TRUE(mine.open(save));
        // Opening alone may not touch the disk yet. Creating a table makes SQLite write, which
        // would go through the link if it were still there.
        EXPECT_TRUE(mine.executeNonSelect("CREATE TABLE mine (y);"));
        mine.close();
        // Both checks are needed: is_regular_file follows links and would accept one that leads to
        // a database.
        EXPECT_FALSE(fs::is_symlink(save));
        EXPECT_TRUE(fs::is_regular_file(save));
        EXPECT_EQ(fs::exists(target), c.targetExists) << "a dangling link's target is not created";
        if (c.targetExists) {
            EXPECT_EQ(fs::file_size(target), before);
        }
        EXPECT_TRUE(log.Has("symbolic link in place of " + save));
    }
}

// A folder the game may not write: a read-only one, or, where the tests run as root (which ignores
// permissions), sysfs, which refuses new files even to root.
TEST_F(SQLiteLayer, ASaveThatCannotBeMadeNamesTheCause) {
    namespace fs = std::filesystem;
    testing_support::TempFolder locked;
    const bool root = ::geteuid() == 0;
    const std::string folderPath = root ? std::string("/sys") : locked.path();
    // Read and search permission remain, so the folder can be looked into but takes no new file.
    if (!root) fs::permissions(locked.path(), fs::perms::owner_read | fs::perms::owner_exec);
    SQLite db2;
    EXPECT_FALSE(db2.open(folderPath + "/Lokset.sqlite"));
    // Given back before the checks, so the folder is an ordinary one again when TempFolder goes
    // away.
    if (!root) fs::permissions(locked.path(), fs::perms::owner_all);
    EXPECT_TRUE(log.Has("Permission denied"));
    EXPECT_FALSE(log.Has("No such file or directory"));
}

TEST_F(SQLiteLayer, BindsEachKindAsTheLayerPromises) {
    // 0.5 is exact in single and double precision, so the comparison below needs no tolerance.
    ASSERT_TRUE(db.executeNonSelect("INSERT INTO t VALUES (?, ?);", BindList{std::monostate{}, 0.5f}));
    ASSERT_TRUE(db.executeNonSelect("INSERT INTO t VALUES (?, ?);", BindList{std::int32_t{7}, std::string("x'y")}));
    // NULL stands in the SQL text because a bound monostate would arrive as empty text. Reading
    // does turn NULL into monostate.
    ASSERT_TRUE(db.executeNonSelect("INSERT INTO t VALUES (?, NULL);",
                                    BindList{std::vector<std::uint8_t>{0, 1, 255}}));
    const std::vector<Row> rows = Select("SELECT a, b FROM t ORDER BY rowid;");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], ColumnValue(std::string()));  // none is the empty text, not NULL
    EXPECT_EQ(rows[0][1], ColumnValue(0.5));            // a single is stored as a double
    EXPECT_EQ(rows[1][0], ColumnValue(std::int64_t{7}));
    EXPECT_EQ(rows[1][1], ColumnValue(std::string("x'y")));
    EXPECT_EQ(rows[2][0], ColumnValue(std::vector<std::uint8_t>{0, 1, 255}));
    EXPECT_EQ(rows[2][1], ColumnValue(std::monostate{}));

    // A bool fits in the bind list but is refused when bound, so the statement fails and no fourth
    // row appears.
    EXPECT_FALSE(db.executeNonSelect("INSERT INTO t VALUES (?, ?);", BindList{true, 1}));
    EXPECT_TRUE(log.Has("bad type for bind value Boolean"));
    EXPECT_EQ(Select("SELECT a FROM t;").size(), 3u);
}

TEST_F(SQLiteLayer, QueriesReportRowsAndFailures) {
    EXPECT_TRUE(Select("SELECT a FROM t;").empty());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(db.executeNonSelect("INSERT INTO t VALUES (?, 1);", BindList{i}));
    EXPECT_EQ(Select("SELECT a FROM t;").size(), 3u);

    // A step failing on the second row leaves no partial result.
    std::vector<Row> rows;
    // abs() of the smallest 64-bit integer overflows, which SQLite reports as an error while
    // stepping. The value is written as a subtraction because 9223372036854775808 on its own would
    // be read as a floating-point number. The row with a = 0 has already been read by then.
    EXPECT_FALSE(db.executeSelect("SELECT CASE WHEN a = 1 THEN abs(-9223372036854775807 - 1) ELSE a END FROM t;",
                                  nullptr, rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(log.Has("error in statement step"));
    EXPECT_FALSE(db.executeNonSelect("INSERT INTO nowhere VALUES (1);"));
    EXPECT_TRUE(log.Has("error in statement prepare INSERT INTO nowhere VALUES (1);: no such table: nowhere code 1"));
}

TEST_F(SQLiteLayer, KeepsOneStatementPerTextAndLeavesNoJournalWhenClosed) {
    std::vector<Row> mode;
    ASSERT_TRUE(db.executeSelect("PRAGMA journal_mode=WAL;", nullptr, mode));
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(db.executeNonSelect("INSERT INTO t VALUES (?, 1);", BindList{i}));
    int prepared = 0;
    // Walks the statements the connection still has prepared. This comes before the next Select,
    // whose text would add a fourth.
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s)) {
        EXPECT_FALSE(sqlite3_stmt_busy(s)) << sqlite3_sql(s) << ": a kept statement is reset after each run";
        ++prepared;
    }
    EXPECT_EQ(prepared, 3);  // the table, the journal mode, the insert
    EXPECT_EQ(Select("SELECT a FROM t;").size(), 50u);
    EXPECT_TRUE(std::filesystem::exists(folder / "layer.sqlite-wal"));
    db.close();  // kept statements are finalised first, or the connection would stay open
    // Closing the last connection moves the WAL's content into the main file and deletes both side
    // files. Reopening then shows that the 50 rows got there.
    EXPECT_FALSE(std::filesystem::exists(folder / "layer.sqlite-wal"));
    EXPECT_FALSE(std::filesystem::exists(folder / "layer.sqlite-shm"));
    ASSERT_TRUE(db.open(folder / "layer.sqlite"));
    EXPECT_EQ(Select("SELECT a FROM t;").size(), 50u);
}

}  // namespace
