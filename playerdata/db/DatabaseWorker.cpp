/*
 * Moves jobs through three stages, waiting, working and done, each with its own counter, and runs
 * their SQL on one thread. Queueing stores a job and sets the wake event; the thread takes both
 * waiting lists, runs them under the connection's lock, sets each job's code and publishes it for
 * the main thread to collect. Start must come before any waiting on results, and Stop ends the
 * loop after one last pass. Once closed_ is set, new jobs are failed and published directly by the
 * caller, so a queued job is still handed back.
 */
#include "playerdata/db/DatabaseWorker.h"

#include "core/logging/Log.h"
#include "engine/core/Log.h"
#include "playerdata/db/SaveFailures.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Varnel::Database {
namespace {
constexpr int kMaxJobRows = 10001;

std::mutex liveMutex;
// Holds a weak pointer, so being registered does not keep a worker alive. Every access goes
// through liveMutex, and the latest Start replaces the entry.
std::weak_ptr<DatabaseWorker>& Live() {
    static std::weak_ptr<DatabaseWorker> live;
    return live;
}

// ReadValuesFail is left out, so a job whose rows could not be read still counts as executed, and
// its caller must check done(). A code that is not set yet is no failure either.
bool Failed(JobDoneBase code) {
    return code == JobDoneBase::DatabaseNotOpen || code == JobDoneBase::PrepareFailed ||
           code == JobDoneBase::BindValuesFail || code == JobDoneBase::ExecuteFail;
}
}  // namespace

DatabaseWorker::DatabaseWorker() = default;

DatabaseWorker::~DatabaseWorker() {
    // The thread's lambda owns a reference to the worker, so this destructor cannot run while
    // threadFunc is running. If the thread drops the last reference it cannot join itself, and
    // destroying a joinable std::thread would end the program.
    if (dbThread.joinable()) dbThread.detach();  // only reached from the thread itself when it was left running
    db.close();
}

// Applies to the main thread only; a wait on the worker itself would wait for its own pass. Held
// jobs stay in workingCount_, so with two held jobs the wait ends when the count is down to 2
// instead of 0.
void DatabaseWorker::WaitForHandBack() {
    if (!handBackInFrame_.load() || !PlayerDataHost::Get().IsMainThread()) return;
    WaitForPass([this] {
        return closed_.load() || (waitingCount_.load() == 0 && workingCount_.load() <= heldCount_.load());
    });
}

// Gives up after 10 seconds without reporting it, so callers cannot assume that the condition
// holds afterwards.
void DatabaseWorker::WaitForPass(const std::function<bool()>& done) {
    std::unique_lock lock(passMutex_);
    passWaiters_.fetch_add(1);
    passCv_.wait_for(lock, std::chrono::seconds(10), done);
    passWaiters_.fetch_sub(1);
}

void DatabaseWorker::PassDone() {
    // A waiter counts itself before it reads the state the worker has just changed, so a worker that
    // sees no waiter has nobody to wake.
    if (passWaiters_.load() == 0) return;
    { std::lock_guard lock(passMutex_); }
    // Taking passMutex_ first means a waiter is either before its test or already asleep. Without
    // that, the notification could fall between the two and be lost.
    passCv_.notify_all();
}

void DatabaseWorker::executeAsync(Job::Ptr job) {
    {
        std::lock_guard lock(waitingLock_);
        // closed_ is tested under the same lock that CloseForJobs takes to empty the list. A job
        // is therefore either stored in time to be drained there or refused here; none is left
        // behind in a list nobody reads.
        if (!closed_.load()) {
            jobsWaiting.push_back(std::move(job));
            waitingCount_.fetch_add(1);
        }
    }
    // Moving the pointer into the list leaves job null, so a pointer that is still set means the
    // job was refused.
    if (job) {  // not taken: the worker is gone
        job->setDone(JobDoneBase::DatabaseNotOpen);
        Publish(job);
        return;
    }
    threadResetEvent.Set();
    WaitForHandBack();
}

void DatabaseWorker::executeAsync(std::vector<Job::Ptr> jobs) {
    bool taken = false;
    {
        std::lock_guard lock(transactionLock_);
        if (!closed_.load()) {
            jobsWaiting_transaction.push_back(std::move(jobs));
            // A transaction counts as one entry while waiting and working, but as its number of
            // jobs once done: BEGIN, three statements and COMMIT add 1 here and 5 to doneCount_.
            waitingCount_.fetch_add(1);
            taken = true;
        }
    }
    if (!taken) {
        for (const Job::Ptr& job : jobs) {
            job->setDone(JobDoneBase::DatabaseNotOpen);
            Publish(job);
        }
        return;
    }
    threadResetEvent.Set();
    WaitForHandBack();
}

void DatabaseWorker::Publish(const Job::Ptr& job) {
    std::lock_guard lock(doneLock_);
    jobsDone.push_back(job);
    doneCount_.fetch_add(1);
}

void DatabaseWorker::TakeFinished(std::vector<Job::Ptr>& out) {
    // Lets the per-frame call leave without the lock; a job published just after this test is
    // collected by the next call.
    if (doneCount_.load() == 0) return;
    std::lock_guard lock(doneLock_);
    const std::size_t n = jobsDone.size();
    for (Job::Ptr& job : jobsDone) out.push_back(std::move(job));
    jobsDone.clear();
    doneCount_.fetch_sub(n);
}

// The counts drop when TakeFinished collects the jobs, so this can be true while their callbacks
// are still running.
bool DatabaseWorker::allJobsDone() const {
    // Read in pipeline order: a job raises the next stage's count before it leaves its own.
    return waitingCount_.load() == 0 && workingCount_.load() == 0 && doneCount_.load() == 0;
}

// Sets a code only on failure. A success leaves the job unfinished so that the caller decides when
// it is final, which RunTransaction relies on to tell failed statements from good ones.
void DatabaseWorker::execute_noLock(Job& job) {
    if (!db.isOpen()) {
        job.setDone(JobDoneBase::DatabaseNotOpen);
        return;
    }
    const std::string_view statement = job.getStatement();
    if (statement.empty()) {
        Log::WriteError("no statement " + ToString(job.id));
        job.setDone(JobDoneBase::PrepareFailed);
        return;
    }
    auto bind = [](void* context, sqlite3_stmt* stmt) {
        Job& j = *static_cast<Job*>(context);
        j.writeValues(stmt);
        return j.errors == 0;
    };
    auto read = [](void* context, sqlite3_stmt* stmt) {
        Job& j = *static_cast<Job*>(context);
        j.readValues(stmt);
        return j.errors == 0;
    };
    // The lambdas capture nothing, so they convert to plain function pointers and receive the job
    // through the context argument. The unary plus forces that conversion, so the expression can
    // also yield nullptr for jobs that read no rows.
    StatementResult result = db.run_noLock(statement, bind, job.read ? +read : nullptr, &job, kMaxJobRows);
    if (result != StatementResult::Done) job.error = db.lastError();  // before the code: the code publishes it
    switch (result) {
        case StatementResult::Done: break;
        case StatementResult::PrepareFailed: job.setDone(JobDoneBase::PrepareFailed); break;
        case StatementResult::BindFailed: job.setDone(JobDoneBase::BindValuesFail); break;
        case StatementResult::StepFailed: job.setDone(JobDoneBase::ExecuteFail); break;
        case StatementResult::ReadFailed: job.setDone(JobDoneBase::ReadValuesFail); break;
    }
}

// The caller must hold myLock. Failed writes are logged and recorded; failed reads and a closed
// database are not recorded here. AfterExecute runs whatever the outcome.
void DatabaseWorker::RunJob_noLock(Job& job) {
    execute_noLock(job);
    if (!job.read && Failed(job.done()) && job.done() != JobDoneBase::DatabaseNotOpen) {
        const std::string message = "Saving to " + db.filename() + " failed (" + ToString(job.id) + "): " +
                                    job.error + "; the game keeps its data and saves again at the next save point";
        Log::WriteError(message);
        SaveFailures::Record(message);
    }
    // A nonzero returnRowid is the job's request for the new row id. It has to be read before the
    // lock is released, because SQLite keeps one last id per connection and the next insert would
    // replace it.
    if (!job.errors && !job.finished() && job.returnRowid != 0) job.returnRowid = db.sqlite3_last_insert_rowid();
    job.AfterExecute(db);
}

bool DatabaseWorker::executeNonSelect(Job& job, bool setDone) {
    // Preparing the values happens before the lock is taken, so it does not hold up other users of
    // the connection.
    job.PrepareValues();
    {
        std::lock_guard lock(db.myLock);
        RunJob_noLock(job);
        // This callback runs under myLock on the executing thread, and a successful job has no
        // final code yet at this point.
        if (job.onDoneThreaded == 1 && job.onDone) job.onDone(job);
    }
    const bool ok = !Failed(job.done());
    if (setDone && !job.finished()) job.setDone(JobDoneBase::Done);
    return ok;
}

// Both names share one path; the job's own read flag decides whether rows are fetched.
bool DatabaseWorker::executeSelect(Job& job, bool setDone) { return executeNonSelect(job, setDone); }

void DatabaseWorker::RunTransaction(std::vector<Job::Ptr>& jobs) {
    for (const Job::Ptr& job : jobs) job->PrepareValues();
    {
        // One lock covers the whole list, so no other thread can slip a statement between BEGIN
        // and COMMIT on the shared connection.
        std::lock_guard lock(db.myLock);
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            Job& job = *jobs[i];
            RunJob_noLock(job);
            // Finished at this point means failed. If the third of five jobs fails, the log says
            // position 2/4 and the last two never run.
            if (job.finished()) {
                Log::WriteError("transaction failed. Doing rollback. Position " + std::to_string(i) + "/" +
                                std::to_string(jobs.size() - 1));
                // Nothing of a rolled-back transaction happened: every job reports the failure, and
                // no insert keeps a row id of a row that no longer exists.
                for (const Job::Ptr& j : jobs) {
                    j->setDone(JobDoneBase::ExecuteFail);
                    if (j->returnRowid != 0) j->returnRowid = -1;
                }
                // Autocommit is off only while a transaction is open. SQLite may have rolled back
                // by itself, or BEGIN may have failed, and a ROLLBACK would then be an error of
                // its own.
                if (db.isOpen() && !sqlite3_get_autocommit(db.handle())) {
                    auto rollback = Job::Make<JobWriteDummy>("ROLLBACK;");
                    RunJob_noLock(*rollback);
                    rollback->setDone(JobDoneBase::Done);
                }
                break;
            }
            // Runs before COMMIT, so a later statement in the list can still undo the work this
            // callback has seen.
            if (job.onDoneThreaded == 1 && job.onDone) job.onDone(job);
        }
    }
    // Done is set only after the last statement, COMMIT included, has succeeded, so nobody polling
    // a job sees success too early.
    for (const Job::Ptr& job : jobs) {
        if (!job->finished()) job->setDone(JobDoneBase::Done);
    }
    // All jobs of the transaction are published under one lock, so the main thread collects them
    // together.
    std::lock_guard lock(doneLock_);
    for (const Job::Ptr& job : jobs) jobsDone.push_back(job);
    doneCount_.fetch_add(jobs.size());
}

// The waiting lists are emptied into the worker's own lists first, so threads that queue jobs wait
// for a short move and not for SQL. A single job queued before a transaction still runs after it
// when both are taken in the same pass.
void DatabaseWorker::threadFunc_checkJobs() {
    if (waitingCount_.load() != 0) {
        {
            std::lock_guard lock(waitingLock_);
            workingCount_.fetch_add(jobsWaiting.size());
            waitingCount_.fetch_sub(jobsWaiting.size());
            for (Job::Ptr& job : jobsWaiting) _jobs.push_back(std::move(job));
            jobsWaiting.clear();
        }
        {
            std::lock_guard lock(transactionLock_);
            workingCount_.fetch_add(jobsWaiting_transaction.size());
            waitingCount_.fetch_sub(jobsWaiting_transaction.size());
            for (auto& tx : jobsWaiting_transaction) _jobs_transaction.push_back(std::move(tx));
            jobsWaiting_transaction.clear();
        }
    }
    // Declared outside the try block so that the handler knows where the work stopped.
    std::size_t txDone = 0, jobsDoneHere = 0;
    try {
        for (; txDone < _jobs_transaction.size(); ++txDone) {
            RunTransaction(_jobs_transaction[txDone]);
            workingCount_.fetch_sub(1);
        }
        for (; jobsDoneHere < _jobs.size(); ++jobsDoneHere) {
            const Job::Ptr& job = _jobs[jobsDoneHere];
            if (const ID held = heldKind_.load(); held != ID::None && job->id == held) {
                held_.push_back(job);  // stays counted as working, so allJobsDone stays false
                heldCount_.fetch_add(1);
                continue;
            }
            executeNonSelect(*job, false);
            if (!job->finished()) job->setDone(JobDoneBase::Done);
            Publish(job);
            // Lowered after Publish has raised doneCount_; the other way round, allJobsDone could
            // report true with a result still on its way.
            workingCount_.fetch_sub(1);
        }
    } catch (const std::exception& e) {
        Log::WriteError(std::string("DB exception ") + e.what() + "\n" + engine::Log::CurrentStackTrace());
        // The jobs not yet published are handed back as failed, so nobody waits for them for ever.
        auto failRest = [this](const Job::Ptr& job) {
            if (!job->finished()) job->setDone(JobDoneBase::ExecuteFail);
            Publish(job);
        };
        // The index is raised only after success, so the entry that threw is included. If the
        // second of three transactions throws, txDone is 1, and the second, the third and all
        // single jobs are failed.
        for (std::size_t t = txDone; t < _jobs_transaction.size(); ++t) {
            for (const Job::Ptr& job : _jobs_transaction[t]) failRest(job);
            workingCount_.fetch_sub(1);
        }
        for (std::size_t j = jobsDoneHere; j < _jobs.size(); ++j) {
            failRest(_jobs[j]);
            workingCount_.fetch_sub(1);
        }
    }
    _jobs_transaction.clear();
    _jobs.clear();
}

void DatabaseWorker::CloseForJobs() {
    // Must be set before the lists are drained: a thread that gets a list's lock after the drain
    // then sees closed_ and refuses its job.
    closed_.store(true);
    std::vector<Job::Ptr> left;
    {
        std::lock_guard lock(waitingLock_);
        waitingCount_.fetch_sub(jobsWaiting.size());
        left = std::move(jobsWaiting);
        jobsWaiting.clear();
    }
    {
        std::lock_guard lock(transactionLock_);
        waitingCount_.fetch_sub(jobsWaiting_transaction.size());
        for (auto& tx : jobsWaiting_transaction)
            for (Job::Ptr& job : tx) left.push_back(std::move(job));
        jobsWaiting_transaction.clear();
    }
    // The jobs are finished outside the list locks, since Publish takes doneLock_.
    for (const Job::Ptr& job : left) {
        job->setDone(JobDoneBase::DatabaseNotOpen);
        Publish(job);
    }
}

// The worker must already be owned by a shared_ptr, because shared_from_this throws otherwise.
void DatabaseWorker::Start(OpenStep open) {
    {
        std::lock_guard lock(liveMutex);
        Live() = weak_from_this();
    }
    started_ = true;
    dbThread = std::thread([self = shared_from_this(), open = std::move(open)]() mutable { self->threadFunc(std::move(open)); });
    if (handBackInFrame_.load()) WaitForPass([this] { return startupDone.load(); });
}

void DatabaseWorker::threadFunc(OpenStep open) {
    if (PlayerDataHost::Get().IsMainThread()) Log::WriteError("should not be main thread");
    bool opened = false;
    {
        // Holding openMutex_ across the open step means Stop either waits for it to return or
        // retires it before it begins, so the step never runs after Stop has passed that point.
        std::lock_guard lock(openMutex_);
        if (!openRetired_) opened = open();
        // Drops whatever the step captured, so the thread keeps no link to the component while it
        // works.
        open = nullptr;
    }
    if (!opened) {
        // Closing comes before startupDone, so code that sees start-up finished can no longer have
        // a job stored in a list that nobody will run.
        CloseForJobs();  // queued jobs finish as DatabaseNotOpen instead of waiting for ever
        startupDone.store(true);
        PassDone();
    } else {
        startupError.store(0);
        startupDone.store(true);
        PassDone();
        while (runThread.load()) {
            threadFunc_checkJobs();
            PassDone();
            // Jobs are stored before the event is set, and the next pass follows the reset, so a
            // signal that arrives just before the reset loses no job.
            if (threadResetEvent.WaitOne(std::chrono::milliseconds(threadSleepMillis))) threadResetEvent.Reset();
        }
        threadFunc_checkJobs();  // what was queued before the stop still runs
        for (const Job::Ptr& job : held_) {
            job->setDone(JobDoneBase::DatabaseNotOpen);
            Publish(job);
            workingCount_.fetch_sub(1);
        }
        heldCount_.store(0);
        held_.clear();
        // Catches what was queued between the last pass and this point.
        CloseForJobs();
        PassDone();
    }
    std::lock_guard lock(endMutex_);
    ended_ = true;
    if (abandoned_) db.close();  // nobody else will close it: shutdown gave up waiting
    endCv_.notify_all();
}

// Returns true at once if the thread has already ended, so it can be called repeatedly.
bool DatabaseWorker::WaitEnded(std::chrono::milliseconds timeout) {
    std::unique_lock lock(endMutex_);
    return endCv_.wait_for(lock, timeout, [this] { return ended_; });
}

bool DatabaseWorker::Stop(std::chrono::milliseconds waitStep, int waits) {
    {
        std::lock_guard lock(openMutex_);
        openRetired_ = true;  // the open step calls into the component, which is going away
    }
    {
        std::lock_guard lock(liveMutex);
        // Removes the entry only if it is still this worker, so stopping an old one does not
        // unregister its successor.
        if (Live().lock().get() == this) Live().reset();
    }
    // Cleared before the event is set, so the woken thread sees the change and leaves its loop.
    runThread.store(false);
    threadResetEvent.Set();
    // Covers a worker that was never started or has been joined before.
    if (!dbThread.joinable()) return true;
    for (int i = 0; i < waits; ++i) {
        if (WaitEnded(waitStep)) {
            dbThread.join();
            return true;
        }
    }
    Log::WriteError("terminating database thread: it did not stop in " +
                    std::to_string(waitStep.count() * waits) + " ms; interrupting its statement");
    db.sqlite3_interrupt();
    for (int i = 0; i < 4; ++i) {
        if (WaitEnded(waitStep)) {
            dbThread.join();
            return true;
        }
    }
    {
        // endMutex_ settles who closes the connection. If the thread set ended_ first, it is
        // joined and the caller closes; if abandoned_ is set first, the thread finds it when it
        // ends and closes the connection itself.
        std::lock_guard lock(endMutex_);
        if (!ended_) {
            abandoned_ = true;
            Log::WriteError("database thread still busy after the interrupt: it is left to finish and close the "
                            "connection itself");
            dbThread.detach();
            return false;
        }
    }
    dbThread.join();
    return true;
}

// Runs on the calling thread. The strong reference keeps the worker alive for the job, and
// liveMutex is released before any SQL runs. True means that a worker was found, not that the job
// succeeded; that is in the job's code.
bool DatabaseWorker::RunForgottenJob(Job& job) {
    std::shared_ptr<DatabaseWorker> live;
    {
        std::lock_guard lock(liveMutex);
        live = Live().lock();
    }
    if (!live) return false;
    live->executeNonSelect(job, true);
    return true;
}

}  // namespace Varnel::Database
