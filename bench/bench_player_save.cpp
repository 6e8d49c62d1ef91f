// One save round trip of the runner's player data (the blob built and queued on the main thread,
// written by the database worker, handed back so the state counts as saved) beside raw SQLite doing
// one INSERT OR REPLACE of the same row with the same journal (WAL) and sync (NORMAL) settings.
// Both report p50 and p99 in microseconds; the round trip also reports its p50 over the raw p50.
// The blob's encode and decode are timed on their own, in ns per blob.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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
#include "playerdata/db/SaveDataHash.h"
#include "playerdata/db/SaveDataJobs.h"

namespace {

using Clock = std::chrono::steady_clock;

double rawP50Micros = 0;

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

void BM_RawInsertOrReplace(benchmark::State& state) {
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
    std::vector<double> micros;
    int generation = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT OR REPLACE INTO SaveData (accountId, version, timestamp, generationCount, rawData, "
                           "hash) VALUES (?, ?, ?, ?, ?, ?);",
                           -1, &stmt, nullptr);
        sqlite3_bind_int64(stmt, 1, 1);
        sqlite3_bind_int(stmt, 2, 1);
        sqlite3_bind_int(stmt, 3, 1700000000);
        sqlite3_bind_int(stmt, 4, ++generation);
        sqlite3_bind_blob(stmt, 5, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(stmt, 6, hash.data(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("insert failed");
        sqlite3_finalize(stmt);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    sqlite3_close(db);
    std::filesystem::remove_all(folder);
    Percentiles(state, micros);
    if (!micros.empty()) rawP50Micros = micros[micros.size() / 2];
}
BENCHMARK(BM_RawInsertOrReplace)->UseRealTime()->Iterations(5000);

void BM_SaveRoundTrip(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const std::string folder = TempFolder();
    engine::AppInfo::SetPersistentDataPath(folder);
    Varnel::LoadingBase::fastStartup = true;
    auto* database = engine::SceneObject::Create("db")->AddComponent<Varnel::Database::Database>();
    for (auto load : {&Varnel::Database::Database::load1, &Varnel::Database::Database::load2}) {
        engine::RoutineScheduler::Shared().Start((database->*load)());  // fast start-up: ends inside the call
    }
    auto store = FilledStore();
    std::vector<double> micros;
    for (auto _ : state) {
        store->modifyInt(Varnel::UserDataHandling::IntValues::Coins, 1);
        const auto start = Clock::now();
        auto job = store->SaveToDatabase(0, 0, std::nullopt, true);  // builds, stamps and queues
        while (store->NeedsSave() || !job->finished()) {
            database->checkFinishedJobs();
            std::this_thread::yield();
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    database->shutdownExternal();
    engine::SceneManager::ResetAll();
    engine::Frame::FlushDestroyed();
    std::filesystem::remove_all(folder);
    Percentiles(state, micros);
    if (!micros.empty() && rawP50Micros > 0) state.counters["p50_vs_raw"] = micros[micros.size() / 2] / rawP50Micros;
}
BENCHMARK(BM_SaveRoundTrip)->UseRealTime()->Iterations(5000);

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

BENCHMARK_MAIN();
