// Cost of one archive save of a full record (serialise + store at once, as an upgrade or a flush
// does) beside nlohmann-json's dump + the same atomic file write of the same document. Both store
// through Files::WriteAllText (temporary file, fsync, rename), so the disk dominates; the
// serialisation alone is measured beside dump() too. The summary prints both pairs and the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "framework/archive/Archive.h"
#include "meta/archive/ArchiveVer1001.h"
#include "meta/archive/Binding.h"

namespace {

using MorvaneArchive::ArchiveVer1001;

// A player well into the game: every role, a hundred level results, purchases waiting.
void Fill(ArchiveVer1001& r) {
    // Values are fixed rather than random, so runs of the benchmark work on the same content.
    r.UserID = "3f2b9c4e-8d1a-4e6b-9a7c-0f5e2d8b1c3a";
    r.SfxVolume = 0.75f;
    r.BgmVolume = 0.5f;
    r.UnShippingIAP = std::vector<std::string>{"com.brivo.gem60", "com.brivo.gem300", "com.brivo.noads", "com.brivo.vip"};
    r.Diamond = 12840;
    r.Coin = 1934021;
    r.RolePiece = 311;
    r.FinishLevel = 100;
    r.ThemeLevel = 7;
    r.EquipRoleID = 1004;
    r.ReviveCoinNumber = 6;
    // The record comes from an initialised archive and may already hold entries; clearing first
    // leaves exactly the five roles added below.
    r.Roles.clear();
    // The remainders give the roles varied small numbers: id 1001 becomes {1001, 0, 1, 2, 1, 5}.
    for (int id = 1001; id <= 1005; ++id) r.Roles.push_back({id, id % 7, id % 5, id % 3, id % 4, id % 6});
    r.LevelDatas.clear();
    // Entries run from score 100000, star 0, map 1, prop "20" at i = 0 to score 222166, star 3,
    // map 100, prop "39" at i = 99.
    for (int i = 0; i < 100; ++i)
        r.LevelDatas.push_back({.score = 100000 + 1234 * i, .star = i % 4, .mapId = i + 1, .propValue = std::to_string(20 + i % 40)});
    r.ShopFreeStartTimeMs = 1718000000;
    r.IsShake = true;
    r.SignInDay = 23;
    r.HasSignInToday = true;
    r.TomorrowTimeStampMs = 1718064000000;
    r.OnlineTime = 1834.25f;
    r.onlineReward.recivedTimesArray = {1, 1, 1, 0, 0};
}

// Shared fixture. It owns the temporary folder and the parsed document, while the record pointer
// is borrowed from the archive.
struct Setup {
    std::string folder;
    ArchiveVer1001* record = nullptr;
    nlohmann::json document;

    Setup() {
        engine::Log::SetEchoToStderr(false);
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/brivo-bench-archive-XXXXXX";
        folder = ::mkdtemp(pattern);
        // Set before the archive is initialised, so that the temporary folder is already the data
        // path when the archive starts.
        engine::AppInfo::SetPersistentDataPath(folder);
        MorvaneArchive::Binding::RegisterByName();
        MorvaneArchive::Archive::Initialize({.User = "bench"});
        record = MorvaneArchive::Archive::DataAs<ArchiveVer1001>();
        Fill(*record);
        // Parsed after Fill from the record's own JSON, so both sides serialise the same values.
        document = nlohmann::json::parse(record->ToJson());
    }
    ~Setup() {
        // Scene objects are torn down and flushed while the folder still exists; the folder goes
        // last. The error_code overload reports a failed removal without throwing from the
        // destructor.
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Setup& S() {
    // Built by whichever caller comes first. The benchmarks call S() ahead of their loops, so the
    // set-up is not timed.
    static Setup setup;
    return setup;
}

void BM_ArchiveSave(benchmark::State& state) {
    Setup& s = S();
    // Looked up once, outside the loop, so that the timing covers Write alone.
    MorvaneArchive::ArchiveWriter* writer = MorvaneArchive::ArchiveInRuntime::Instance()->Writer();
    for (auto _ : state) writer->Write(*s.record, 1001, true);
    // Iterations times the size of one document: 10 saves of 5000 bytes count as 50000. The extra
    // ToJson call runs after the timed loop.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(s.record->ToJson().size()));
}

void BM_NlohmannDumpAndWrite(benchmark::State& state) {
    Setup& s = S();
    const std::string path = s.folder + "/nlohmann.json";
    for (auto _ : state) {
        // Dumping inside the loop makes this pair match the archive save, which also serialises on
        // each round.
        const std::string text = s.document.dump();
        if (!engine::Files::WriteAllText(path, text)) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(s.document.dump().size()));
}

void BM_ArchiveSerialise(benchmark::State& state) {
    Setup& s = S();
    std::string out;
    for (auto _ : state) {
        // Clearing keeps the string's buffer in common library implementations, so later rounds
        // mostly append into memory that is already there.
        out.clear();
        s.record->AppendJson(out);
        // Makes the result observable, so the optimiser cannot drop the serialisation as unused.
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_NlohmannDump(benchmark::State& state) {
    Setup& s = S();
    for (auto _ : state) {
        // A new string is made on each round, so its allocation is part of the measured time.
        std::string text = s.document.dump();
        benchmark::DoNotOptimize(text.data());
    }
}

}  // namespace

// The function names double as the benchmark names that main looks up in its summary, so rename
// them in both places. The unit affects the console table; the summary computes its own
// microseconds.
BENCHMARK(BM_ArchiveSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NlohmannDumpAndWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArchiveSerialise)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NlohmannDump)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Prints results as the console reporter does and also keeps them for the summary.
    struct Collector : benchmark::ConsoleReporter {
        std::map<std::string, double> us;  // benchmark -> microseconds per iteration
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            // Aggregate rows such as means are skipped. The accumulated time is in seconds for all
            // iterations: 0.5 s over 1000 iterations gives 500 us. If a name is reported more than
            // once, the last value stays.
            for (const Run& r : runs)
                if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                    us[r.benchmark_name()] = r.real_accumulated_time * 1e6 / static_cast<double>(r.iterations);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nfull 1001 record, %zu bytes of JSON\n", S().record->ToJson().size());
    auto line = [&](const char* what, const char* ours, const char* theirs) {
        const auto a = reporter.us.find(ours);
        const auto b = reporter.us.find(theirs);
        // A benchmark excluded by a command-line filter has no entry, so its comparison is left
        // out; the last test keeps the ratio from dividing by zero.
        if (a == reporter.us.end() || b == reporter.us.end() || b->second <= 0) return;
        // The ratio is archive time over nlohmann-json time: 300 us against 200 us prints 1.50x,
        // and a value below 1 means the archive was faster.
        std::printf("%-22s archive %9.2f us, nlohmann-json %9.2f us, ratio %.2fx\n", what, a->second, b->second,
                    a->second / b->second);
    };
    line("save (serialise+write)", "BM_ArchiveSave", "BM_NlohmannDumpAndWrite");
    line("serialise only", "BM_ArchiveSerialise", "BM_NlohmannDump");
    benchmark::Shutdown();
    return 0;
}
