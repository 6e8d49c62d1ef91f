// A player save against raw SQLite. The reference is raw SQLite writing the same row (the same
// upsert, the same bytes: the save job's own fields, hash included) through one statement prepared
// once, with the game's journal (WAL) and sync (NORMAL) settings, on a second file in the same folder.
// Beside it: the worker's commit (what the database thread runs under the connection's lock: bind,
// step, reset, the job's after-step), the hash the worker computes before it takes that lock, the
// main thread's share of a save (encode the blob, make and queue the job; the worker runs it
// meanwhile), and a whole headless round trip (queue, wait for the worker's pass, hand back).
// The commit and the raw insert run in turns within one benchmark, so both meet the same machine.
// Each benchmark reports p50 and p99 in microseconds and runs several times; the summary prints the
// median of the runs' p50s beside the raw insert's, and the ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/loading/LoadingBase.h"
#include "app/root/MainBase.h"
#include "core/tools/Tools.h"
#include "engine/platform/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/routines/Routines.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/data/UserData.h"
#include "playerdata/db/AccountData.h"
#include "playerdata/db/Database.h"
#include "playerdata/db/DatabaseWorker.h"
#include "playerdata/db/SaveDataHash.h"
#include "playerdata/db/SaveDataJobs.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brivo-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void Percentiles(benchmark::State& state, std::vector<double>& micros, const std::string& prefix) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))]; };
    state.counters[prefix + "p50_us"] = at(0.50);
    state.counters[prefix + "p99_us"] = at(0.99);
}

std::shared_ptr<Brivo::UserData> FilledStore() {
    auto store = std::make_shared<Brivo::UserData>();
    std::mt19937_64 random(5);
    for (auto& v : store->intValues) v = static_cast<std::int32_t>(random() % 100000);
    for (auto& v : store->longValues) v = static_cast<std::int64_t>(random());
    for (auto& v : store->statValues) v = static_cast<std::int64_t>(random() % 10000000);
    return store;
}

constexpr const char* kUpsert =
    "INSERT INTO SaveData (accountId, version, timestamp, generationCount, rawData, hash) "
    "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT(accountId) DO UPDATE SET version = excluded.version, "
    "timestamp = excluded.timestamp, generationCount = excluded.generationCount, rawData = excluded.rawData, "
    "hash = excluded.hash WHERE excluded.generationCount >= SaveData.generationCount;";

constexpr int kRepetitions = 5;

// Per timed step: the p50 of each run.
std::map<std::string, std::vector<double>>& P50() {
    static std::map<std::string, std::vector<double>> p50;
    return p50;
}

// The microseconds of each timed step of one benchmark, reported as p50 and p99 under `name`, in
// counters named with `prefix` (two timings in one benchmark need two).
class Timings {
public:
    Timings(benchmark::State& state, const char* name, std::string prefix = {})
        : state_(state), name_(name), prefix_(std::move(prefix)) {
        micros_.reserve(static_cast<std::size_t>(state.max_iterations));
    }
    ~Timings() {
        Percentiles(state_, micros_, prefix_);
        if (!micros_.empty()) P50()[name_].push_back(micros_[micros_.size() / 2]);
    }
    template <class F>
    void Time(F&& step) {
        const auto start = Clock::now();
        step();
        micros_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }

private:
    benchmark::State& state_;
    const char* name_;
    std::string prefix_;
    std::vector<double> micros_;
};

// The game's database started in a fresh folder, as the loading sequence starts it.
struct Game {
    explicit Game(bool handBackInFrame) : folder(TempFolder()) {
        engine::Log::SetEchoToStderr(false);
        engine::AppInfo::SetPersistentDataPath(folder);
        Varnel::LoadingBase::fastStartup = true;
        Varnel::MainBase::ludraMainThread = std::this_thread::get_id();
        Varnel::Database::DatabaseWorker::SetHandBackInFrame(handBackInFrame);
        database = engine::SceneObject::Create("db")->AddComponent<Varnel::Database::Database>();
        for (auto load : {&Varnel::Database::Database::load1, &Varnel::Database::Database::load2})
            engine::RoutineScheduler::Shared().Start((database->*load)());  // fast start-up: ends inside the call
        database->checkFinishedJobs();
    }
    ~Game() {
        database->shutdownExternal();
        Varnel::Database::DatabaseWorker::SetHandBackInFrame(false);
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        std::filesystem::remove_all(folder);
    }
    std::string folder;
    Varnel::Database::Database* database = nullptr;
};

// Raw SQLite on its own file, opened and set up as the game opens its database.
class RawConnection {
public:
    explicit RawConnection(const std::string& file) {
        ok_ = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db_, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db_, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db_,
                           "CREATE TABLE SaveData (accountId BIGINT, version INT, timestamp INT, generationCount INT, "
                           "rawData BLOB, hash BLOB, PRIMARY KEY(accountId));",
                           nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, kUpsert, -1, &stmt_, nullptr) == SQLITE_OK;
    }
    ~RawConnection() {
        sqlite3_finalize(stmt_);
        sqlite3_close(db_);
    }
    bool ok() const { return ok_; }
    // The job's row, bound as the job binds it.
    bool Insert(const Varnel::Database::UpdateSaveData& job) {
        sqlite3_bind_int64(stmt_, 1, job.accountId);
        sqlite3_bind_int(stmt_, 2, job.version);
        sqlite3_bind_int(stmt_, 3, job.timestamp);
        sqlite3_bind_int(stmt_, 4, job.generationCount);
        sqlite3_bind_blob(stmt_, 5, job.rawData.data(), static_cast<int>(job.rawData.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(stmt_, 6, job.hash.data(), static_cast<int>(job.hash.size()), SQLITE_TRANSIENT);
        const bool done = sqlite3_step(stmt_) == SQLITE_DONE;
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return done;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

void BM_CommitBesideRawInsert(benchmark::State& state) {
    Game game(false);
    RawConnection raw(game.folder + "/raw.sqlite");
    if (!raw.ok()) state.SkipWithError("raw database could not be set up");
    auto store = FilledStore();
    Timings rawTimes(state, "raw insert", "raw_");
    Timings commitTimes(state, "worker commit", "commit_");
    bool rawFirst = true;
    for (auto _ : state) {
        store->modifyInt(Varnel::UserDataHandling::IntValues::Coins, 1);
        auto job = store->SaveToDatabase(0, 0, std::nullopt, false);  // made, not queued
        job->PrepareValues();  // the hash, which the worker computes before it takes the lock
        auto rawStep = [&] {
            rawTimes.Time([&] {
                if (!raw.Insert(*job)) state.SkipWithError("raw insert failed");
            });
        };
        // What the worker runs for a queued save once it is prepared.
        auto commitStep = [&] { commitTimes.Time([&] { game.database->executeNonSelect(*job, true); }); };
        // Alternated, so that neither always runs on the caches the other has just warmed.
        if (rawFirst) {
            rawStep();
            commitStep();
        } else {
            commitStep();
            rawStep();
        }
        rawFirst = !rawFirst;
        if (job->done() != Varnel::Database::JobDoneBase::Done || !job->written) state.SkipWithError("save failed");
        store->SaveFinished(job->generationCount, true);
    }
}
BENCHMARK(BM_CommitBesideRawInsert)->UseRealTime()->Iterations(5000)->Repetitions(kRepetitions);

void BM_MainThreadShare(benchmark::State& state) {
    Game game(false);
    auto store = FilledStore();
    Timings timings(state, "main thread's share");
    for (auto _ : state) {
        store->modifyInt(Varnel::UserDataHandling::IntValues::Coins, 1);
        timings.Time([&] { store->SaveToDatabase(0, 0, std::nullopt, true); });  // encode, stamp, make and queue
        state.PauseTiming();
        while (!game.database->allJobsDone()) game.database->checkFinishedJobs();  // not part of the share
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainThreadShare)->UseRealTime()->Iterations(5000)->Repetitions(kRepetitions);

void BM_HeadlessRoundTrip(benchmark::State& state) {
    Game game(true);
    auto store = FilledStore();
    Timings timings(state, "headless round trip");
    for (auto _ : state) {
        store->modifyInt(Varnel::UserDataHandling::IntValues::Coins, 1);
        std::shared_ptr<Varnel::Database::UpdateSaveData> job;
        timings.Time([&] {
            job = store->SaveToDatabase(0, 0, std::nullopt, true);  // returns once the worker's pass is done
            game.database->checkFinishedJobs();
        });
        if (store->NeedsSave() || job->done() != Varnel::Database::JobDoneBase::Done) state.SkipWithError("not saved");
    }
}
BENCHMARK(BM_HeadlessRoundTrip)->UseRealTime()->Iterations(5000)->Repetitions(kRepetitions);

// The integrity hash the worker computes for each save row before it takes the connection's lock.
void BM_SaveHash(benchmark::State& state) {
    auto store = FilledStore();
    const std::vector<std::uint8_t> blob = store->GenerateSaveData_v1();
    Timings timings(state, "hash, before the lock");
    for (auto _ : state)
        timings.Time([&] { benchmark::DoNotOptimize(Varnel::Database::SaveDataHash::GenerateHash(blob, 1)); });
}
BENCHMARK(BM_SaveHash)->UseRealTime()->Iterations(5000)->Repetitions(kRepetitions);

void BM_BlobEncode(benchmark::State& state) {
    auto store = FilledStore();
    for (auto _ : state) benchmark::DoNotOptimize(store->GenerateSaveData_v1());
}
BENCHMARK(BM_BlobEncode);

void BM_BlobDecode(benchmark::State& state) {
    auto store = FilledStore();
    const std::vector<std::uint8_t> blob = store->GenerateSaveData_v1();
    Varnel::UserDataHandling::UserDataBase target;
    for (auto _ : state) benchmark::DoNotOptimize(target.LoadSave_v1(blob, 0));
}
BENCHMARK(BM_BlobDecode);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto median = [](std::vector<double> runs) {
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    };
    const auto rawRuns = P50().find("raw insert");
    if (rawRuns == P50().end() || rawRuns->second.empty()) return 0;
    const double raw = median(rawRuns->second);
    if (raw <= 0) return 0;
    std::printf("\none save row (median of %zu runs' p50), against raw SQLite's insert of the same row, %.2f us:\n",
                rawRuns->second.size(), raw);
    for (const char* name : {"worker commit", "hash, before the lock", "main thread's share", "headless round trip"}) {
        const auto it = P50().find(name);
        if (it == P50().end() || it->second.empty()) continue;
        const double us = median(it->second);
        std::printf("%-22s %8.2f us, raw insert %8.2f us, ratio %.2fx%s\n", name, us, raw, us / raw,
                    std::string(name) == "worker commit" ? " (target at most 1.20x)" : "");
    }
    return 0;
}
