#include <gtest/gtest.h>

#include <sys/stat.h>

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
        ASSERT_TRUE(db.open(folder.File("layer.sqlite")));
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
    EXPECT_TRUE(db.open(folder.File("other.sqlite")));
    EXPECT_EQ(db.handle(), handle);  // already open: unchanged
    struct stat info {};
    ASSERT_EQ(stat(folder.File("layer.sqlite").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    db.close();
    db.close();
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.executeNonSelect("SELECT 1;"));

    SQLite broken;
    EXPECT_FALSE(broken.open(folder.File("missing-folder/x.sqlite")));
    EXPECT_TRUE(log.Has("error opening " + folder.File("missing-folder/x.sqlite") + " code 14"));
}

TEST_F(SQLiteLayer, BindsEachKindAsTheLayerPromises) {
    ASSERT_TRUE(db.executeNonSelect("INSERT INTO t VALUES (?, ?);", BindList{std::monostate{}, 0.5f}));
    ASSERT_TRUE(db.executeNonSelect("INSERT INTO t VALUES (?, ?);", BindList{std::int32_t{7}, std::string("x'y")}));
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
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s)) {
        EXPECT_FALSE(sqlite3_stmt_busy(s)) << sqlite3_sql(s) << ": a kept statement is reset after each run";
        ++prepared;
    }
    EXPECT_EQ(prepared, 3);  // the table, the journal mode, the insert
    EXPECT_EQ(Select("SELECT a FROM t;").size(), 50u);
    EXPECT_TRUE(std::filesystem::exists(folder.File("layer.sqlite-wal")));
    db.close();  // kept statements are finalised first, or the connection would stay open
    EXPECT_FALSE(std::filesystem::exists(folder.File("layer.sqlite-wal")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("layer.sqlite-shm")));
    ASSERT_TRUE(db.open(folder.File("layer.sqlite")));
    EXPECT_EQ(Select("SELECT a FROM t;").size(), 50u);
}

}  // namespace
