// The run's trace: rows recorded without touching the heap, and a file whose last line hashes the
// rest.
#include "game/RunTrace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/AllocationCounter.h"

namespace {

namespace fs = std::filesystem;
using Brivo::RunTrace;

RunTrace::Row RowAt(std::int64_t frame) {
    RunTrace::Row r;
    r.frame = frame;
    // The factor gives z three decimals that are easy to check in the written text: frame 7 gives
    // 2.331 and frame 8 gives 2.664.
    r.z = static_cast<float>(frame) * 0.333f;
    r.x = -2.5f;
    r.y = 1.25f;
    r.lane = -1;
    r.state = "Jumping";
    r.step = 4;
    r.speed = 40;
    r.power = 3;
    r.life = 2.5f;
    r.coins = 120;
    r.ahead = 181.75f;
    r.site = Brivo::Enums::Site::MiniScene_SweetTown;
    return r;
}

TEST(RunTrace, AFullRunOfRowsAllocatesNothing) {
    // The trace is built before counting starts, so whatever its constructor allocates is not
    // counted. Write is not called here, so the path goes unused.
    RunTrace trace((fs::temp_directory_path() / "unused").string());
    long allocations = 0;
    {
        allocation_counter::CountedAllocations counted;
        for (std::size_t i = 0; i < RunTrace::kReservedRows; ++i) trace.Add(RowAt(static_cast<std::int64_t>(i) + 1000000));
        allocations = counted.Count();
    }
    EXPECT_EQ(allocations, 0) << "heap allocations for " << RunTrace::kReservedRows << " rows";
    EXPECT_EQ(trace.rows(), RunTrace::kReservedRows);
}

TEST(RunTrace, TheFileEndsWithTheHashOfEveryByteBeforeItAndEveryRowIsALine) {
    // The process id keeps test runs at the same time from writing to the same file.
    const fs::path file = fs::temp_directory_path() / ("brivo-trace-" + std::to_string(::getpid()));
    RunTrace trace(file.string());
    trace.Add(RowAt(7));
    RunTrace::Row odd = RowAt(8);
    const std::string longName(400, 'x');  // longer than a row may be: cut, still one line
    odd.state = longName.c_str();
    trace.Add(odd);
    ASSERT_EQ(trace.Write(), "");
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    fs::remove(file);
    const std::string text = bytes.str();

    std::istringstream lines(text);
    std::string header, row, cut, last, extra;
    std::getline(lines, header);
    std::getline(lines, row);
    std::getline(lines, cut);
    std::getline(lines, last);
    EXPECT_EQ(header, RunTrace::kHeader);
    EXPECT_EQ(row, "7 2.331 -2.500 1.250 -1 Jumping 4 40.000 3 2.500 120 181.750 MiniScene_SweetTown");
    // Only the start of the cut row is compared, which leaves the exact cutting length open.
    EXPECT_EQ(cut.rfind("8 2.664 -2.500 1.250 -1 xxx", 0), 0u) << cut;
    EXPECT_FALSE(std::getline(lines, extra)) << "nothing after the hash line";

    // The last line and its newline are taken off. The newline that ends the row before it stays,
    // so it is part of the hashed bytes.
    const std::string body = text.substr(0, text.size() - last.size() - 1);
    std::uint64_t hash = 14695981039346656037ull;
    // FNV-1a: xor first, then multiply, with the product wrapping at 64 bits. Without the unsigned
    // char cast, a byte above 127 could be sign-extended and change the upper bits.
    for (const char c : body) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char expected[40];
    std::snprintf(expected, sizeof expected, "fnv1a64 %016" PRIx64, hash);
    EXPECT_EQ(last, expected);
}

TEST(RunTrace, AFileThatCannotBeWrittenIsReportedWithItsName) {
    // The parent folder is never created, so opening the file must fail.
    const fs::path file = fs::temp_directory_path() / ("brivo-no-folder-" + std::to_string(::getpid())) / "trace.txt";
    RunTrace trace(file.string());
    trace.Add(RowAt(1));
    const std::string error = trace.Write();
    EXPECT_NE(error.find("the trace " + file.string() + " could not be written"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
