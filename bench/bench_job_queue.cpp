// Cost of one job step: the job queue running 10,000 trivial jobs in one frame (queueing, the step,
// the deadline test, moving on), beside a plain loop making the same virtual calls on the same
// jobs, and that loop reading the stopwatch after every call as the queue's deadline test does.
// All report nanoseconds per job; the summary prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/jobs/JobQueue.h"

namespace {

// Jobs per iteration in all three benchmarks and the multiplier in their counters, so a loop that
// ran fewer would report too low a cost per job.
constexpr int kJobs = 10000;

// Finishes on its first step, so one queueing costs one Update call. The increment through the
// pointer is its only work, and the sink must outlive the job.
class TrivialJob : public Varnel::JobQueue::JobBase {
public:
    explicit TrivialJob(long* sink) : sink_(sink) {}
    UPDATE_STATUS Update(Varnel::JobQueue&) override {
        ++*sink_;
        return UPDATE_STATUS::Done;
    }

private:
    long* sink_;
};
using UPDATE_STATUS = Varnel::JobQueue::UPDATE_STATUS;

// Called before the timed loops, so allocation is not measured. The same jobs are used again in
// every iteration, which works because they keep no progress of their own.
std::vector<std::shared_ptr<Varnel::JobQueue::JobBase>> MakeJobs(long* sink) {
    std::vector<std::shared_ptr<Varnel::JobQueue::JobBase>> jobs;
    for (int i = 0; i < kJobs; ++i) jobs.push_back(std::make_shared<TrivialJob>(sink));
    return jobs;
}

void BM_JobQueueStep(benchmark::State& state) {
    long sink = 0;
    const auto jobs = MakeJobs(&sink);
    Varnel::JobQueue queue;
    for (auto _ : state) {
        for (const auto& job : jobs) queue.AddToQueue(job, false);
        queue.Update(1.0f);
        // Jobs left over would still be counted in the figure below, so a pass that does not empty
        // the queue is reported as an error.
        if (!queue.AllDone()) state.SkipWithError("the frame's budget ran out");
        benchmark::DoNotOptimize(sink);
    }
    // The inverted rate is seconds per job: 1,000 iterations in 0.2 s are 10,000,000 jobs, a rate
    // of 50,000,000 per second, inverted to 2e-8. The collector in main scales that by 1e9 to 20
    // ns.
    state.counters["ns_per_job"] = benchmark::Counter(static_cast<double>(state.iterations()) * kJobs,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    long sink = 0;
    const auto jobs = MakeJobs(&sink);
    // Here only to satisfy Update's signature; nothing is queued in it.
    Varnel::JobQueue queue;
    for (auto _ : state) {
        for (const auto& job : jobs) job->LastStatus = job->Update(queue);
        benchmark::DoNotOptimize(sink);
    }
    state.counters["ns_per_job"] = benchmark::Counter(static_cast<double>(state.iterations()) * kJobs,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlainVirtualLoopWithClock(benchmark::State& state) {
    long sink = 0;
    const auto jobs = MakeJobs(&sink);
    Varnel::JobQueue queue;
    // Set far ahead so that the break is not expected to be taken, while the clock read and the
    // comparison are still paid after each job.
    const double deadline = Varnel::JobQueue::RealtimeNow() + 1e6;
    for (auto _ : state) {
        for (const auto& job : jobs) {
            job->LastStatus = job->Update(queue);
            if (Varnel::JobQueue::RealtimeNow() >= deadline) break;
        }
        benchmark::DoNotOptimize(sink);
    }
    state.counters["ns_per_job"] = benchmark::Counter(static_cast<double>(state.iterations()) * kJobs,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_JobQueueStep);
BENCHMARK(BM_PlainVirtualLoop);
BENCHMARK(BM_PlainVirtualLoopWithClock);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        std::map<std::string, double> ns;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) {
                auto it = r.counters.find("ns_per_job");
                // Aggregate rows (mean, median, deviation) are left out; with repetitions, the
                // last run of each name stays.
                if (it != r.counters.end() && r.run_type == Run::RT_Iteration) ns[r.benchmark_name()] = it->second.value * 1e9;
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The keys must match the registered names exactly: adding an argument to a benchmark appends
    // a suffix such as "/8" to its name. A missing name, as after a filter, reads as 0 and the
    // summary is not printed.
    const double queued = reporter.ns["BM_JobQueueStep"];
    const double plain = reporter.ns["BM_PlainVirtualLoop"];
    const double clocked = reporter.ns["BM_PlainVirtualLoopWithClock"];
    if (queued > 0 && plain > 0 && clocked > 0)
        std::printf("\n%d trivial jobs: job queue %.2f ns per job; plain virtual loop %.2f ns, ratio %.2fx; "
                    "with a stopwatch read per call %.2f ns, ratio %.2fx\n",
                    kJobs, queued, plain, queued / plain, clocked, queued / clocked);
    benchmark::Shutdown();
    return 0;
}
