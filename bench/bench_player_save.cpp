// A player save against raw SQLite. The reference is raw SQLite writing the same row (the same
// upsert, blob and hash) through one statement prepared once, with the game's journal (WAL) and sync
// (NORMAL) settings. Beside it: the worker's commit (the job the database thread runs: hash, bind,
// step, under the connection's lock), the main thread's share of a save (encode the blob, make and
// queue the job; the worker runs it meanwhile), and a whole headless round trip (queue, wait for the
// worker's pass, hand back). Each reports p50 and p99 in microseconds; the summary prints each p50
// beside the raw insert's and the ratio.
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
#include <vector>

#include "app/loading/LoadingBase.h"
#include "app/root/MainBase.h"
#include "app/tools/Tools.h"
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

void Percentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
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

std::map<std::string, double>& P50() {
    static std::map<std::string, double> p50;
    return p50;
}

// The microseconds of each timed step of one benchmark, reported as p50 and p99 under `name`.
class Timings {
public:
    Timings(benchmark::State& state, const char* name) : state_(state), name_(name) {
        micros_.reserve(static_cast<std::size_t>(state.max_iterations));
    }
    ~Timings() {
        Percentiles(state_, micros_);
        if (!micros_.empty()) P50()[name_] = micros_[micros_.size() / 2];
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
    std::vector<double> micros_;
};

void BM_RawInsert(benchmark::State& state) {
    const std::string folder = TempFolder();
    sqlite3* db = nullptr;
    sqlite3_open((folder + "/raw.sqlite").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE SaveData (accountId BIGINT, version INT, timestamp INT, generationCount INT, "
                 "rawData BLOB, hash BLOB, PRIMARY KEY(accountId));",
                 nullptr, nullptr, nullptr);
    auto store = FilledStore();
    const std::vector<std::uint8_t> blob = store->GenerateSaveData_v1();
    const std::vector<std::uint8_t> hash = Varnel::Database::SaveDataHash::GenerateHash(blob, 1);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kUpsert, -1, &stmt, nullptr);
    int generation = 0;
    Timings timings(state, "raw insert");
    for (auto _ : state) timings.Time([&] {
        sqlite3_bind_int64(stmt, 1, 1);
        sqlite3_bind_int(stmt, 2, 1);
        sqlite3_bind_int(stmt, 3, 1700000000);
        sqlite3_bind_int(stmt, 4, ++generation);
        sqlite3_bind_blob(stmt, 5, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(stmt, 6, hash.data(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("insert failed");
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    });
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RawInsert)->UseRealTime()->Iterations(5000);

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

void BM_WorkerCommit(benchmark::State& state) {
    Game game(false);
    auto store = FilledStore();
    Timings timings(state, "worker commit");
    for (auto _ : state) {
        store->modifyInt(Varnel::UserDataHandling::IntValues::Coins, 1);
        auto job = store->SaveToDatabase(0, 0, std::nullopt, false);  // made, not queued
        timings.Time([&] { game.database->executeNonSelect(*job, true); });  // what the worker runs for a queued save
        if (job->done() != Varnel::Database::JobDoneBase::Done) state.SkipWithError("save failed");
        store->SaveFinished(job->generationCount, true);
    }
}
BENCHMARK(BM_WorkerCommit)->UseRealTime()->Iterations(5000);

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
BENCHMARK(BM_MainThreadShare)->UseRealTime()->Iterations(5000);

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
BENCHMARK(BM_HeadlessRoundTrip)->UseRealTime()->Iterations(5000);

// The integrity hash the worker computes for each save row before it binds it.
void BM_SaveHash(benchmark::State& state) {
    auto store = FilledStore();
    const std::vector<std::uint8_t> blob = store->GenerateSaveData_v1();
    Timings timings(state, "of it the hash");
    for (auto _ : state)
        timings.Time([&] { benchmark::DoNotOptimize(Varnel::Database::SaveDataHash::GenerateHash(blob, 1)); });
}
BENCHMARK(BM_SaveHash)->UseRealTime()->Iterations(5000);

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
    const auto raw = P50().find("raw insert");
    if (raw == P50().end() || raw->second <= 0) return 0;
    std::printf("\none save row (p50), against raw SQLite's insert of the same row, %.2f us:\n", raw->second);
    for (const char* name : {"worker commit", "of it the hash", "main thread's share", "headless round trip"}) {
        const auto it = P50().find(name);
        if (it != P50().end())
            std::printf("%-20s %8.2f us, raw insert %8.2f us, ratio %.2fx%s\n", name, it->second, raw->second,
                        it->second / raw->second, std::string(name) == "worker commit" ? " (target at most 1.20x)" : "");
    }
    const auto commit = P50().find("worker commit");
    const auto hash = P50().find("of it the hash");
    if (commit != P50().end() && hash != P50().end())
        std::printf("%-20s %8.2f us, raw insert %8.2f us, ratio %.2fx (the statement's part, beside the same statement)\n",
                    "commit less the hash", commit->second - hash->second, raw->second,
                    (commit->second - hash->second) / raw->second);
    return 0;
}
