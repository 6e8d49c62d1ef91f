// Mission records across starts of the real game: what the save holds is what the next start plays
// with, and it is stored back unchanged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "playerdata/data/UserData.h"
#include "tests/run/GameRun.h"
#include "tests/run/StoredSave.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::ReadSave;
using brivo_test::RunBrivo;
using brivo_test::RunResult;
using brivo_test::StoredSave;
using brivo_test::WriteSave;
using Varnel::UserDataHandling::IntValues;

std::string Line(const std::string& output, const std::string& mark) {
    // The result starts with the mark itself and leaves out the newline. On a last line without
    // one, npos - at is still a huge count, which substr cuts to the end of the text.
    const std::size_t at = output.find(mark);
    return at == std::string::npos ? std::string("(none)") : output.substr(at, output.find('\n', at) - at);
}

// Missions count from 0, so Slot(2) is Mission_Progress_1 + 2; this needs the progress values to
// be consecutive in the enum.
IntValues Slot(int mission) { return static_cast<IntValues>(static_cast<int>(IntValues::Mission_Progress_1) + mission); }

class MissionRestart : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("brivo-missions-" + std::to_string(::getpid()));
        // The first start must find no save, or its "completed 0" line would not hold; a folder
        // left under a reused process id would break that.
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    // Each call uses the same data folder, so a start reads what the one before it stored.
    RunResult Start() { return RunBrivo("--headless --frames 1200 --data-dir " + dataDir.string()); }

    fs::path dataDir;
};

TEST_F(MissionRestart, SavedMissionsAreTheSameAfterASecondStart) {
    const RunResult first = Start();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("brivo: missions completed 0 claimed 0 records (none)\n"), std::string::npos) << first.output;

    // The player has finished missions 0 and 1 and is half-way through mission 2.
    const fs::path database = dataDir / "Lokset.sqlite";
    std::optional<StoredSave> stored = ReadSave(database);
    ASSERT_TRUE(stored);
    Brivo::UserData data;
    // The edits go on top of the save the first start made, so values not set here, such as
    // LaunchCount, carry on from it.
    ASSERT_TRUE(data.LoadSave_v1(stored->blob, stored->timestamp));
    // Progress sits above the low 8 bits; below it, the units digit is the stages completed and
    // the tens digit those claimed. So 12 with progress 120 prints as 120/2/1, and 45 << 8 as
    // 45/0/0.
    data.setInt(Slot(0), (300 << 8) | 33);
    data.setInt(Slot(1), (120 << 8) | 12);
    data.setInt(Slot(2), 45 << 8);
    data.setInt(IntValues::MissionsCompletedCount, 2);
    data.setInt(IntValues::MissionsClaimedCount, 2);
    data.setInt(IntValues::SelectedMissionIndex, 2);
    std::int32_t version = 0;
    const std::vector<std::uint8_t> blob = data.GenerateSaveData(version);  // sets version: not in one call
    ASSERT_TRUE(WriteSave(database, blob, version));

    const std::string expected = "brivo: missions completed 2 claimed 2 records 0:300/3/3 1:120/2/1 2:45/0/0";
    // The number of the start is also the LaunchCount expected after it. The third start reads
    // what the second stored, so a record altered on saving shows up there too.
    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE(start);
        const RunResult next = Start();
        ASSERT_EQ(next.exitCode, 0) << next.output;
        EXPECT_EQ(Line(next.output, "brivo: missions "), expected) << next.output;
        EXPECT_EQ(next.output.find("force mission"), std::string::npos) << next.output;

        // What the start stored again is what it read.
        stored = ReadSave(database);
        ASSERT_TRUE(stored);
        Brivo::UserData back;
        ASSERT_TRUE(back.LoadSave_v1(stored->blob, stored->timestamp));
        EXPECT_EQ(back.getInt(Slot(0)), (300 << 8) | 33);
        EXPECT_EQ(back.getInt(Slot(1)), (120 << 8) | 12);
        EXPECT_EQ(back.getInt(Slot(2)), 45 << 8);
        EXPECT_EQ(back.getInt(IntValues::MissionsCompletedCount), 2);
        EXPECT_EQ(back.getInt(IntValues::MissionsClaimedCount), 2);
        EXPECT_EQ(back.getInt(IntValues::SelectedMissionIndex), 2);
        EXPECT_EQ(back.getInt(IntValues::LaunchCount), start);
    }
}

}  // namespace
