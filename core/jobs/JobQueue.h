#pragma once
// Long main-thread work in small resumable steps, a little every frame within the owner's budget.
// Jobs run one at a time in list order; a job that has not finished blocks those behind it. Jobs
// queued with insertAfterCurrent run right after the current job finishes, ahead of the rest. The
// deadline is tested between steps only: every frame with a queued job runs at least one step.
//
// A step that throws ends its job as Failed (IsDone stays false, IsFailed true), logged once; the
// queue goes on with the next job. A routine pushed by a step (WaitUntilDone) is that job's work:
// when it throws, the job is Failed too and does not step again. Pollers wait for IsFinished and
// then look at IsFailed.
//
// Jobs are shared: the queue holds them until its list is emptied after the last one, the code that
// queued one may keep it to poll. Steady-state stepping allocates nothing: the lists keep their
// capacity and the index moves forward instead of removing finished jobs.
// Main thread only; no locks.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/jobs/FloatRoutine.h"
#include "engine/routines/RecycledBlocks.h"

namespace Varnel {

class JobQueue {
public:
    class JobBase : public std::enable_shared_from_this<JobBase> {
    public:
        enum class UPDATE_STATUS : std::uint8_t {
            InQueue = 0,     // not finished; stop for this frame, first again next frame
            Done = 1,        // finished; on to the next job
            CallAgain = 2,   // not finished; run again at once if the frame's time allows
            AsyncLoad = 3,   // waiting for an asynchronous load; stop for this frame
            YieldFrame = 4,  // gives up the rest of the frame
            Failed = 5,      // finished without success (a step threw, or the job says so)
        };

        JobBase() = default;
        virtual ~JobBase() = default;
        JobBase(const JobBase&) = delete;
        JobBase& operator=(const JobBase&) = delete;

        // One bounded step of the job.
        virtual UPDATE_STATUS Update(JobQueue& jobQueue) = 0;
        // The job's full type name ("JobQueueJobs.Block_BuildLanes"); the error line names it.
        virtual std::string ToString() const;

        bool IsDone() const { return LastStatus == UPDATE_STATUS::Done; }
        bool IsFailed() const { return LastStatus == UPDATE_STATUS::Failed; }
        bool IsFinished() const { return IsDone() || IsFailed(); }

        // For queueing in one expression: queue.AddToQueue(std::make_shared<J>(...)->SetRandomIndex(r), false).
        // The job must be owned by a shared_ptr.
        std::shared_ptr<JobBase> SetRandomIndex(std::uint8_t randomIndex);
        void CauseLagIfEditor(JobQueue&) {}

        std::int16_t Index = 0;       // the job's own progress counter
        std::uint8_t State = 0;       // the job's own phase number
        std::uint8_t RandomIndex = 0; // which of the run's seeded random streams to draw from
        UPDATE_STATUS LastStatus = UPDATE_STATUS::InQueue;  // written by the queue only
    };
    using UPDATE_STATUS = JobBase::UPDATE_STATUS;

    static constexpr float MaxSecondsPerFrame = 1.0f;

    JobQueue();

    // The per-frame step; once per frame by the owner, on the main thread.
    void Update(float maxTime);
    // The same job object must not be queued twice. Callable from inside a job step.
    void AddToQueue(std::shared_ptr<JobBase> job, bool insertAfterCurrent);
    // From inside a step: this frame ends after the step, and from the next frame on the routine is
    // advanced instead of running jobs until it has finished. A throw inside it fails the job whose
    // step pushed it.
    float WaitUntilDone(FloatRoutine routine);
    bool AllDone() const { return ListJobs.empty() && ListJobsInsertAfterCurrent.empty(); }

    // Seconds on the engine stopwatch's clock, which headless runs replace with a deterministic cost.
    static double RealtimeNow();

    // Deadline of the current frame's processing, on RealtimeNow's clock. Kept in double: that clock
    // counts from boot, where a float's step would be tens of milliseconds.
    double TimeLimitCurrentFrame = 0.0;
    float MaxTimeCurrentFrame = 0.0f;
    // Scratch for jobs that nest their own step; set to 0 before every step.
    std::int32_t RecursiveCount = 0;
    std::int32_t RecursiveIntData = 0;
    std::vector<FloatRoutine> MyRoutineStack;
    std::int32_t ListJobsIndex = 0;
    std::vector<std::shared_ptr<JobBase>> ListJobs;
    std::vector<std::shared_ptr<JobBase>> ListJobsInsertAfterCurrent;
    bool ProcessAllOngoing = false;

private:
    bool HasCurrent() const { return ListJobsIndex >= 0 && ListJobsIndex < static_cast<std::int32_t>(ListJobs.size()); }
    UPDATE_STATUS RunCurrentStep();
    void FailRoutineOwner(const std::shared_ptr<JobBase>& owner, const std::string& what);
    void FinishCurrent();
    void AdvanceRoutine();

    // The job whose step is running, and per pushed routine the job that pushed it.
    std::shared_ptr<JobBase> running_;
    std::vector<std::shared_ptr<JobBase>> routineOwners_;
};

// A job in memory kept for jobs (the recycled blocks of the thread that makes it): the jobs queued
// for every block laid take the memory of finished ones instead of the heap's.
template <class Job, class... Args>
std::shared_ptr<Job> MakeJob(Args&&... args) {
    return std::allocate_shared<Job>(engine::RecyclingAllocator<Job>(), std::forward<Args>(args)...);
}

}  // namespace Varnel
