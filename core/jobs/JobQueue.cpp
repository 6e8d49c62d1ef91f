/*
 * Steps the job at ListJobsIndex until the frame's time is spent or a step asks to stop. Update
 * gives the whole frame to the top routine if the stack has one; otherwise it loops over
 * RunCurrentStep, and FinishCurrent moves the index on after Done or Failed. WaitUntilDone stores
 * each routine together with the job that pushed it, so that AdvanceRoutine can charge a throw to
 * that job through FailRoutineOwner.
 */
#include "core/jobs/JobQueue.h"

#include <cmath>
#include <cxxabi.h>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "core/logging/Log.h"
#include "engine/core/Log.h"
#include "engine/core/Stopwatch.h"

namespace Varnel {

namespace {
// Starting capacities, not limits: the vectors grow past them when needed.
constexpr std::size_t kListJobsCapacity = 10;
constexpr std::size_t kInsertAfterCapacity = 5;
constexpr std::size_t kRoutineStackCapacity = 2;

// Namespaces as the rest of the runner's texts write them: "JobQueueJobs.Block_BuildLanes".
std::string DottedTypeName(const std::type_info& type) {
    int status = 0;
    // The demangled text is allocated with malloc, so it is copied and then released with free; if
    // demangling fails, the raw type name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return name;
}
}  // namespace

// typeid on the dereferenced object gives the derived job's type, not JobBase.
std::string JobQueue::JobBase::ToString() const { return DottedTypeName(typeid(*this)); }

std::shared_ptr<JobQueue::JobBase> JobQueue::JobBase::SetRandomIndex(std::uint8_t randomIndex) {
    RandomIndex = randomIndex;
    return shared_from_this();
}

JobQueue::JobQueue() {
    MyRoutineStack.reserve(kRoutineStackCapacity);
    routineOwners_.reserve(kRoutineStackCapacity);
    ListJobs.reserve(kListJobsCapacity);
    ListJobsInsertAfterCurrent.reserve(kInsertAfterCapacity);
}

double JobQueue::RealtimeNow() {
    return static_cast<double>(engine::Stopwatch::Now()) / static_cast<double>(engine::Stopwatch::kTicksPerSecond);
}

void JobQueue::AddToQueue(std::shared_ptr<JobBase> job, bool insertAfterCurrent) {
    if (!job) {
        Log::WriteError("JobQueue AddToQueue called without a job");
        return;
    }
    (insertAfterCurrent ? ListJobsInsertAfterCurrent : ListJobs).push_back(std::move(job));
}

float JobQueue::WaitUntilDone(FloatRoutine routine) {
    MyRoutineStack.push_back(std::move(routine));
    // Outside a step running_ is null, and a throw in the routine is then logged without failing a
    // job.
    routineOwners_.push_back(running_);
    return 0.0f;
}

void JobQueue::Update(float maxTime) {
    if (ProcessAllOngoing) {
        // A step that steps its own queue would run itself again from the inside.
        Log::WriteError("JobQueue Update called from inside a job step");
        return;
    }
    MaxTimeCurrentFrame = maxTime;
    // With the main list empty there is no current job whose finish would move these over, so they
    // are moved here or would never run.
    if (!ListJobsInsertAfterCurrent.empty() && ListJobs.empty()) {
        ListJobs.insert(ListJobs.end(), ListJobsInsertAfterCurrent.begin(), ListJobsInsertAfterCurrent.end());
        ListJobsInsertAfterCurrent.clear();
    }
    // A NaN deadline would make the time test below false forever, so NaN counts as no time, which
    // still allows one step. A maxTime of 5 is cut to MaxSecondsPerFrame.
    const float budget = std::isnan(maxTime) ? 0.0f : std::min(maxTime, MaxSecondsPerFrame);
    TimeLimitCurrentFrame = RealtimeNow() + budget;

    if (!MyRoutineStack.empty()) {
        // One advance is the whole frame's work; jobs resume in the next Update at the earliest,
        // even if the routine finishes now.
        AdvanceRoutine();
        return;
    }

    for (;;) {
        UPDATE_STATUS result = UPDATE_STATUS::Done;
        if (HasCurrent()) {
            result = RunCurrentStep();
            if (result == UPDATE_STATUS::Done || result == UPDATE_STATUS::Failed) FinishCurrent();
        }
        // Tested after the step because the step itself may have pushed a routine; that ends the
        // frame even if the job answered Done or CallAgain.
        if (!MyRoutineStack.empty()) break;
        // InQueue, AsyncLoad and YieldFrame stop here with the index unchanged, so the same job is
        // stepped first next time.
        if (result != UPDATE_STATUS::Done && result != UPDATE_STATUS::CallAgain && result != UPDATE_STATUS::Failed)
            break;
        if (!HasCurrent()) break;
        if (RealtimeNow() >= TimeLimitCurrentFrame) break;
    }
}

JobQueue::UPDATE_STATUS JobQueue::RunCurrentStep() {
    // Nothing removes jobs while a step runs (appends may move the shared pointers, not the job).
    running_ = ListJobs[static_cast<std::size_t>(ListJobsIndex)];
    JobBase* job = running_.get();
    RecursiveCount = 0;
    RecursiveIntData = 0;
    ProcessAllOngoing = true;
    UPDATE_STATUS result;
    try {
        result = job->Update(*this);
    } catch (...) {
        // Cleared on the throwing path too, or every later Update would be refused as a nested
        // call.
        ProcessAllOngoing = false;
        std::string what = "unknown exception";
        try {
            // Thrown again only to reach the message: a catch-all has no access to the exception
            // object.
            throw;
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        job->LastStatus = UPDATE_STATUS::Failed;
        Log::WriteError("JobQueue " + job->ToString() + " " + what + "\nState " + std::to_string(job->State) +
                        " index " + std::to_string(job->Index) + "\nstackTrace: " + engine::Log::CurrentStackTrace());
        running_.reset();
        return UPDATE_STATUS::Failed;
    }
    // ListJobs still holds the job, so the raw pointer stays valid for the status write below.
    running_.reset();
    ProcessAllOngoing = false;
    job->LastStatus = result;
    return result;
}

void JobQueue::FinishCurrent() {
    if (!ListJobsInsertAfterCurrent.empty()) {
        // Inserted before the index moves: with A current in [A, B] and X waiting, the list
        // becomes [A, X, B] and index 1 is X.
        ListJobs.insert(ListJobs.begin() + ListJobsIndex + 1, ListJobsInsertAfterCurrent.begin(),
                        ListJobsInsertAfterCurrent.end());
        ListJobsInsertAfterCurrent.clear();
    }
    ++ListJobsIndex;
    if (ListJobsIndex >= static_cast<std::int32_t>(ListJobs.size())) {
        // Finished jobs are released together once the last one is passed; AllDone stays false
        // until this clear.
        ListJobsIndex = 0;
        ListJobs.clear();
    }
}

void JobQueue::AdvanceRoutine() {
    bool running = false;
    bool failed = false;
    std::string failure;
    try {
        running = MyRoutineStack.back().MoveNext();
    } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
    } catch (...) {
        failed = true;
        failure = "unknown exception";
    }
    // An unfinished routine stays on top of the stack and is advanced again next frame.
    if (running) return;
    MyRoutineStack.pop_back();
    // Routines put on the stack by hand have no owner entry.
    std::shared_ptr<JobBase> owner;
    if (routineOwners_.size() > MyRoutineStack.size()) {
        owner = std::move(routineOwners_.back());
        routineOwners_.pop_back();
    }
    if (failed) FailRoutineOwner(owner, failure);
}

void JobQueue::FailRoutineOwner(const std::shared_ptr<JobBase>& owner, const std::string& what) {
    if (!owner) {
        Log::WriteError("JobQueue routine " + what);
        return;
    }
    // The routine was the job's work: a job that already answered Done reads Failed now, and one
    // still waiting is ended instead of stepping on as if the work had succeeded.
    owner->LastStatus = UPDATE_STATUS::Failed;
    Log::WriteError("JobQueue routine of " + owner->ToString() + " " + what + "\nState " + std::to_string(owner->State) +
                    " index " + std::to_string(owner->Index));
    // Only a job that is still current is ended here. One that answered Done was already passed by
    // FinishCurrent, and calling it again would skip the job after it.
    if (HasCurrent() && ListJobs[static_cast<std::size_t>(ListJobsIndex)] == owner) FinishCurrent();
}

}  // namespace Varnel
