#pragma once
// Work on a worker thread, polled from the main thread: Start, then Update once per frame until it
// answers true (OnFinished has run on the polling thread). Only the done flag is shared with the
// worker, under the job's own lock; the other fields are written before Start.
// Abort asks ThreadFunction to stop (AbortRequested) and waits for the thread: there is no forced
// stop of a thread. A subclass calls Abort in its own destructor, before its fields go.
#include <atomic>
#include <mutex>
#include <thread>

class ThreadedJob {
public:
    ThreadedJob() = default;
    virtual ~ThreadedJob();
    ThreadedJob(const ThreadedJob&) = delete;
    ThreadedJob& operator=(const ThreadedJob&) = delete;

    bool IsDone() const;
    void SetIsDone(bool value);

    // A job runs once: a second Start while the thread exists does nothing.
    virtual void Start();
    virtual void Abort();
    // True once the work is done, after OnFinished.
    virtual bool Update();

protected:
    // The work, on the worker thread.
    virtual void ThreadFunction() {}
    // The result, on the polling thread.
    virtual void OnFinished() {}
    bool AbortRequested() const { return abort_.load(); }

private:
    void Run();

    bool m_IsDone = false;
    mutable std::mutex m_Handle;
    std::thread m_Thread;
    std::atomic<bool> abort_{false};
};
