#pragma once
// The part of the local database that its worker thread shares with the rest of the program: the
// connection, the job lists with their locks, the wake-up event and the run switch. The database
// component owns one and so does its thread, so a worker that has to be left running at shutdown
// never touches a destroyed component or a closed connection.
//
// Locks, each held only for its own short operation: the waiting list, the waiting transactions, the
// finished list, and the connection's myLock (one job, or a whole transaction with its rollback).
// No thread holds two of them at once, except a job callback that runs on the worker (it holds
// myLock) and queues a job.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "playerdata/db/Job.h"
#include "engine/platform/ManualResetEvent.h"
#include "playerdata/db/SQLite.h"

namespace Varnel::Database {

class DatabaseWorker : public std::enable_shared_from_this<DatabaseWorker> {
public:
    // Runs first on the worker thread; opens the connection; false when that failed.
    using OpenStep = std::function<bool()>;

    DatabaseWorker();
    ~DatabaseWorker();

    SQLite db;
    std::atomic<bool> startupDone{false};
    std::atomic<std::int32_t> startupError{0};
    std::atomic<bool> runThread{true};
    engine::ManualResetEvent threadResetEvent;
    std::int32_t threadSleepMillis = 500;

    // Any thread; returns at once. A job queued once the worker has stopped (or never opened the file)
    // finishes at once with DatabaseNotOpen and is handed back like any other.
    void executeAsync(Job::Ptr job);
    // One transaction: the caller frames it with "BEGIN;" and "COMMIT;".
    void executeAsync(std::vector<Job::Ptr> jobs);

    // Runs one job now on the calling thread under myLock. False when the database was not open or
    // preparing, binding or stepping failed.
    bool executeNonSelect(Job& job, bool setDone);
    bool executeSelect(Job& job, bool setDone);

    // Moves the finished jobs into `out` (main thread).
    void TakeFinished(std::vector<Job::Ptr>& out);
    bool HasFinished() const { return doneCount_.load() != 0; }
    // True when nothing is waiting, being worked on or waiting for the hand-back.
    bool allJobsDone() const;

    void Start(OpenStep open);
    // Stops the worker: its last pass still runs what was queued. Waits `waits` x `waitStep`; then
    // interrupts the running statement and waits a little more; a thread still busy after that is
    // left to finish on its own and closes the connection itself. True when the thread has ended
    // (the caller may then close the connection).
    bool Stop(std::chrono::milliseconds waitStep, int waits);
    bool threadStarted() const { return started_; }

    // Runs a job that was released unfinished on the live database, if any (the safety net).
    static bool RunForgottenJob(Job& job);

    // Test hook, off unless set: queued single jobs of this kind are held by the worker, unrun and
    // unfinished, until it stops (then they finish as DatabaseNotOpen). ID::None: none held.
    static void HoldQueuedJobsForTests(ID kind) { heldKind_.store(kind); }
    // Headless runs: the main thread's queueing and the worker's start wait until the worker has
    // handed the work back (bounded), so every result arrives in the same frame run after run.
    static void SetHandBackInFrame(bool wait) { handBackInFrame_.store(wait); }

private:
    void threadFunc(OpenStep open);
    void threadFunc_checkJobs();
    void RunTransaction(std::vector<Job::Ptr>& jobs);
    void RunJob_noLock(Job& job);
    void execute_noLock(Job& job);
    void Publish(const Job::Ptr& job);
    void CloseForJobs();
    bool WaitEnded(std::chrono::milliseconds timeout);

    mutable std::mutex waitingLock_;
    std::vector<Job::Ptr> jobsWaiting;
    mutable std::mutex transactionLock_;
    std::vector<std::vector<Job::Ptr>> jobsWaiting_transaction;
    mutable std::mutex doneLock_;
    std::vector<Job::Ptr> jobsDone;
    // The worker's own lists.
    std::vector<Job::Ptr> _jobs;
    std::vector<std::vector<Job::Ptr>> _jobs_transaction;
    std::vector<Job::Ptr> held_;  // worker thread only
    static inline std::atomic<ID> heldKind_{ID::None};
    static inline std::atomic<bool> handBackInFrame_{false};
    std::atomic<std::size_t> heldCount_{0};
    // With SetHandBackInFrame: waits until nothing but held jobs is waiting or being worked on.
    void WaitForHandBack();
    // Waits (bounded) on the worker's passes until `done`; the worker wakes waiters after each pass.
    void WaitForPass(const std::function<bool()>& done);
    void PassDone();
    std::mutex passMutex_;
    std::condition_variable passCv_;
    std::atomic<int> passWaiters_{0};

    // Entries per stage; a job moves on by raising the next stage's count before lowering its own.
    std::atomic<std::size_t> waitingCount_{0};
    std::atomic<std::size_t> workingCount_{0};
    std::atomic<std::size_t> doneCount_{0};
    std::atomic<bool> closed_{false};

    std::thread dbThread;
    bool started_ = false;
    std::mutex openMutex_;  // held while the open step runs; Stop takes it to retire the step
    bool openRetired_ = false;
    std::mutex endMutex_;
    std::condition_variable endCv_;
    bool ended_ = false;
    bool abandoned_ = false;
};

}  // namespace Varnel::Database
