/*
 * Tests the database worker directly, without the game around it: a thread that runs queued jobs
 * on one SQLite connection and hands them back when finished. The fixture opens the connection on
 * that thread, waits for start-up and creates a small table t. Tests queue jobs, collect them with
 * Finished and then query the same connection from the test thread while the worker is idle. The
 * later tests deal with shutdown, where the connection may be closed by the stopping side or by
 * the thread itself, but not by both.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "playerdata/db/DatabaseWorker.h"
#include "playerdata/db/KeyValueJobs.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace {

using namespace Varnel::Database;
using testing_support::Game;

class Worker : public ::testing::Test {
protected:
    void SetUp() override {
        worker = std::make_shared<DatabaseWorker>();
        DatabaseWorker* w = worker.get();
        const std::string path = folder / "worker.sqlite";
        worker->Start([w, path] { return w->db.open(path); });
        // The connection is opened on the worker's thread, so it must not be used here before
        // start-up has been reported.
        Game::WaitFor([&] { return worker->startupDone.load(); });
        ASSERT_TRUE(worker->db.executeNonSelect("CREATE TABLE t (k TEXT, v TEXT);"));
    }
    void TearDown() override {
        // Closes the connection only when the thread has really stopped. After a failed Stop the
        // thread may still be using it and closes it on its own.
        if (worker->Stop(std::chrono::milliseconds(500), 10)) worker->db.close();
    }

    // Polls until the worker has no jobs left, collecting finished ones along the way. Until it
    // returns, a job's result may not be final.
    std::vector<Job::Ptr> Finished() {
        std::vector<Job::Ptr> out;
        Game::WaitFor([&] {
            worker->TakeFinished(out);
            return worker->allJobsDone();
        });
        return out;
    }
    std::int64_t Count(const std::string& sql) {
        std::vector<Row> rows;
        worker->db.executeSelect(sql, nullptr, rows);
        // -1 stands for a query that gave no row, so a missing table is not mistaken for an empty
        // one.
        return rows.empty() ? -1 : std::get<std::int64_t>(rows[0][0]);
    }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    std::shared_ptr<DatabaseWorker> worker;
};

TEST_F(Worker, EveryJobOfARolledBackTransactionReportsTheFailure) {
    auto kv = std::make_shared<KeyValue>();
    kv->key = "Lang";
    auto insert = Job::Make<CreateKeyValue>(kv, 0);  // KeyValDevice does not exist here: fails
    auto first = Job::Make<JobWriteDummy>("INSERT INTO t VALUES ('a', 'b');");
    auto after = Job::Make<JobWriteDummy>("INSERT INTO t VALUES ('c', 'd');");
    const std::vector<Job::Ptr> tx{JobWriteDummy::begin(), first, insert, after, JobWriteDummy::commit()};
    worker->executeAsync(tx);
    const auto finished = Finished();
    EXPECT_EQ(finished.size(), tx.size());
    // This includes the begin job and the insert that had worked by itself: after the rollback
    // nothing of the group is stored, so none may report success.
    for (const Job::Ptr& job : tx) EXPECT_EQ(job->done(), JobDoneBase::ExecuteFail) << job->getStatement();
    EXPECT_EQ(insert->returnRowid, -1);
    EXPECT_EQ(Count("SELECT count(*) FROM t;"), 0);  // the first insert was rolled back with the rest
    // Positions count from 0: begin is 0, first is 1 and the failing insert is 2, while commit,
    // the last, is 4.
    EXPECT_TRUE(log.Has("transaction failed. Doing rollback. Position 2/4"));

    // The connection is usable again: no transaction was left open.
    auto ok = Job::Make<JobWriteDummy>("INSERT INTO t VALUES ('e', 'f');");
    worker->executeAsync(std::vector<Job::Ptr>{JobWriteDummy::begin(), ok, JobWriteDummy::commit()});
    Finished();
    EXPECT_EQ(ok->done(), JobDoneBase::Done);
    EXPECT_EQ(Count("SELECT count(*) FROM t;"), 1);
}

TEST_F(Worker, JobsBindWhatTheyHeldWhenMade) {
    ASSERT_TRUE(worker->db.executeNonSelect("CREATE TABLE KeyValDevice (key TEXT, value TEXT);"));
    ASSERT_TRUE(worker->db.executeNonSelect("INSERT INTO KeyValDevice VALUES ('Lang', 'English');"));
    KeyValue entry;
    // The row inserted above is the first of a new table, so its rowid is 1.
    entry.rowid = 1;
    entry.key = "Lang";
    entry.value = "Deutsch";
    auto update = Job::Make<UpdateKeyValue>(entry, KeyValue::tableKeyValDevice);
    entry.value = "Français";  // the maker may go on changing its record
    // No row 99 exists; a job that read the record late would update nothing and leave English in
    // place.
    entry.rowid = 99;
    worker->executeAsync(update);
    Finished();
    std::vector<Row> rows;
    worker->db.executeSelect("SELECT value FROM KeyValDevice WHERE rowid = 1;", nullptr, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(rows[0][0]), "Deutsch");
}

// SQLite can bind values but not table names, so the name has to go into the statement's text. An
// unknown name therefore yields no statement at all, and the job ends as PrepareFailed.
TEST_F(Worker, OnlyTheTwoKeyValueTablesReachAStatement) {
    auto read = Job::Make<ReadKeyValue>("t; DROP TABLE t", 0);
    worker->executeAsync(read);
    Finished();
    EXPECT_EQ(read->done(), JobDoneBase::PrepareFailed);
    EXPECT_TRUE(log.Has("no statement ReadKeyValue"));
    // Count would give -1 if t had been dropped.
    EXPECT_EQ(Count("SELECT count(*) FROM t;"), 0);  // still there
}

TEST_F(Worker, StopInterruptsAStatementThatWouldNotEnd) {
    // The recursion has no limit, so count(*) never gets to its result.
    auto endless = Job::Make<JobReadInt>(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c;");
    worker->executeAsync(endless);
    // Gives the worker time to get into the statement, so that Stop meets it running and not still
    // queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(worker->Stop(std::chrono::milliseconds(20), 3));
    EXPECT_EQ(endless->done(), JobDoneBase::ExecuteFail);
    EXPECT_TRUE(log.Has("interrupting its statement"));

    // Queued after the stop: finished at once as not open, and still handed back.
    auto late = Job::Make<JobWriteDummy>("INSERT INTO t VALUES ('x', 'y');");
    worker->executeAsync(late);
    EXPECT_EQ(late->done(), JobDoneBase::DatabaseNotOpen);
    std::vector<Job::Ptr> out;
    worker->TakeFinished(out);
    // Whoever collects finished jobs sees the late one as well, so its callback or owner is not
    // left waiting.
    EXPECT_NE(std::find(out.begin(), out.end(), late), out.end());
}

TEST_F(Worker, AThreadThatCannotStopKeepsItsConnectionAndClosesItItself) {
    // Shared between the test and the worker's thread, hence atomic. The callback holds it by
    // reference, so the test must not end before that thread is done.
    std::atomic<bool> release{false};
    auto stuck = Job::Make<JobWriteDummy>("INSERT INTO t VALUES ('1', '2');");
    // Has the callback run on the worker's thread, where its loop keeps the thread busy. The
    // insert is over by then, so interrupting a statement cannot free it.
    stuck->onDoneThreaded = 1;
    stuck->onDone = [&](Job&) {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    worker->executeAsync(stuck);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(worker->Stop(std::chrono::milliseconds(10), 2));
    EXPECT_TRUE(worker->db.isOpen());  // the thread still uses it: nobody closed it under its feet
    release.store(true);
    // Once released, the thread notices the stop and closes the connection itself; no call from
    // the test does it.
    Game::WaitFor([&] { return !worker->db.isOpen(); });
    EXPECT_FALSE(worker->db.isOpen());
    EXPECT_EQ(stuck->done(), JobDoneBase::Done);
}

TEST_F(Worker, AForgottenJobStillRuns) {
    {
        auto forgotten = Job::Make<JobWriteDummy>("INSERT INTO t VALUES ('late', 'but written');");
    }
    // There is no wait before this check: the write has happened by the time the last pointer to
    // the job is gone.
    EXPECT_EQ(Count("SELECT count(*) FROM t;"), 1);
    EXPECT_TRUE(log.Has("someone forgot to execute job! WriteDummy INSERT INTO t VALUES ('late', 'but written');"));
}

}  // namespace
