// A won mission in the real game, as the player keeps it: killed on its result screen, played again
// and left half-way, won again. Each start reads what the one before left in the data folder: the
// runner save (mission records, counters, the runner's coins) and the meta archive (coins, levels).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "playerdata/data/MissionBase.h"
#include "playerdata/data/UserData.h"
#include "tests/run/GameRun.h"
#include "tests/run/StoredSave.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::After;
using brivo_test::MetaArchive;
using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;
using Varnel::UserDataHandling::IntValues;

// The autopilot runs two thirds of a metre a frame from the hand-over, near frame 270 of a start
// with --start-run; a win ends in the victory sequence and the result, which then waits for a tap.
constexpr long long kHandOver = 270;
constexpr double kMetresPerFrame = 2.0 / 3.0;
constexpr long long kVictoryFrames = 600;
// A start that gets to the menu and no further: what a restart reads.
constexpr long long kRestartFrames = 150;
// The HUD's pause button and the pause panel's home button, on the 1080 x 1920 screen.
constexpr int kPauseX = 80, kPauseY = 1830, kHomeX = 540, kHomeY = 780;

// Mission 0 as shipped: its stage targets, and the coins its first stage pays when it is completed
// and claimed.
struct FirstMission {
    std::vector<int> targets;
    int stageOneCoins = 0;
};

FirstMission ShippedFirstMission() {
    const nlohmann::json asset = nlohmann::json::parse(
        ReadFile(fs::path(BRIVO_SOURCE_DIR) / "content/ScriptObjectAssets/MissionsAsset.asset"), nullptr, false);
    FirstMission first;
    if (!asset.is_object() || !asset.contains("Missions") || asset["Missions"].empty()) return first;
    const nlohmann::json& mission = asset["Missions"][0];
    for (const auto& t : mission.value("targetMax", nlohmann::json::array())) first.targets.push_back(t.get<int>());
    constexpr int kCoins = 150;
    for (const char* groups : {"MissionRewards", "MissionClaimRewards"}) {
        const nlohmann::json list = mission.value(groups, nlohmann::json::array());
        if (list.empty()) continue;
        for (const auto& reward : list[0].value("TargetRewards", nlohmann::json::array()))
            if (reward.value("RewardType", 0) == kCoins) first.stageOneCoins += reward.value("RewardValue", 0);
    }
    return first;
}

// The coins a run picked up, from its summary line ("brivo: run ended by <how> after M m with N coins").
int PickedCoins(const std::string& output) {
    std::smatch m;
    const std::string line = After(output, "brivo: run ended by ");
    return std::regex_search(line, m, std::regex(" with ([0-9]+) coins")) ? std::stoi(m[1]) : -1;
}

long long FramesToRun(int metres) { return kHandOver + static_cast<long long>(metres / kMetresPerFrame); }

struct RunnerSave {
    std::int32_t version = 0;
    std::vector<std::uint8_t> blob;
    Brivo::UserData data;
};

// The save row as the next start reads it.
std::optional<RunnerSave> ReadRunnerSave(const fs::path& dataDir) {
    sqlite3* db = nullptr;
    std::optional<RunnerSave> save;
    if (sqlite3_open_v2((dataDir / "Lokset.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT version, timestamp, rawData FROM SaveData WHERE accountId = 1;", -1, &statement,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            save.emplace();
            save->version = sqlite3_column_int(statement, 0);
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, 2));
            save->blob.assign(bytes, bytes + sqlite3_column_bytes(statement, 2));
            if (!save->data.LoadSave_v1(save->blob, sqlite3_column_int(statement, 1))) save.reset();
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return save;
}

// Replaces the stored save as a later save of the same player would.
bool WriteRunnerSave(const fs::path& dataDir, Brivo::UserData& data) {
    std::int32_t version = 0;
    const std::vector<std::uint8_t> blob = data.GenerateSaveData(version);
    return brivo_test::WriteSave(dataDir / "Lokset.sqlite", blob, version);
}

// What the player keeps of mission 0 and its run rewards.
struct Kept {
    std::int32_t record = 0;  // the packed record of mission 0
    std::int32_t completed = 0, claimed = 0;
    std::int32_t runnerCoins = 0;
    int archiveCoins = -1;
    nlohmann::json levels;

    bool operator==(const Kept&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Kept& k) {
    const auto r = Brivo::MissionBase::UnpackMissionSave(k.record);
    return out << "mission 0 " << r.progress << "/" << r.completed << "/" << r.claimed << ", completed " << k.completed
               << " claimed " << k.claimed << ", runner coins " << k.runnerCoins << ", archive coins " << k.archiveCoins
               << ", levels " << k.levels.dump();
}

Kept Read(const fs::path& dataDir) {
    Kept k;
    if (std::optional<RunnerSave> save = ReadRunnerSave(dataDir)) {
        k.record = save->data.getInt(IntValues::Mission_Progress_1);
        k.completed = save->data.getInt(IntValues::MissionsCompletedCount);
        k.claimed = save->data.getInt(IntValues::MissionsClaimedCount);
        k.runnerCoins = save->data.getInt(IntValues::Coins);
    }
    const nlohmann::json archive = MetaArchive(dataDir);
    if (archive.is_object()) {
        k.archiveCoins = archive.value("Coin", -1);
        k.levels = archive.value("LevelDatas", nlohmann::json::array());
    }
    return k;
}

// The game as a child process with its output in a file, so that the test can kill it at a moment
// it sees in the data folder.
class Child {
public:
    Child(const std::string& args, const fs::path& output) : output_(output) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execl("/bin/sh", "sh", "-c", ("exec " + std::string(BRIVO_BINARY) + " " + args).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ~Child() { Kill(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Running() {
        if (pid_ <= 0) return false;
        if (::waitpid(pid_, nullptr, WNOHANG) != pid_) return true;
        pid_ = -1;
        return false;
    }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    std::string Output() const { return ReadFile(output_); }

private:
    fs::path output_;
    pid_t pid_ = -1;
};

class MissionRecordsRun : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("brivo-records-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        data_ = root_ / "data";
        mission_ = ShippedFirstMission();
        targets_ = mission_.targets;
        ASSERT_EQ(targets_.size(), 3u) << "mission 0 has three stages";
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string Args(long long frames) const {
        return "--headless --seed 7 --frames " + std::to_string(frames) + " --data-dir " + data_.string();
    }
    RunResult Restart() const { return RunBrivo(Args(kRestartFrames)); }
    std::string Script(const std::string& name, const std::string& lines) const {
        const fs::path path = root_ / name;
        std::ofstream(path) << "screen 1080 1920 dpi 420\n" << lines;
        return path.string();
    }

    fs::path root_, data_;
    FirstMission mission_;
    std::vector<int> targets_;
};

// The game killed right after the result of a won mission paid into the archive: the restart finds
// the coins, the level's result, the mission won and claimed, its reward, all together.
TEST_F(MissionRecordsRun, AWinKilledOnItsResultKeepsTheCoinsTogetherWithTheMission) {
    const long long frames = FramesToRun(targets_[2]) + kVictoryFrames + 600;
    Child game("--start-run --autopilot " + Args(frames), root_ / "win.txt");
    // The archive is written a frame after the payout, with the level's stars; the runner save must
    // already be there.
    bool paid = false;
    while (!paid && game.Running()) {
        const nlohmann::json archive = MetaArchive(data_);
        if (archive.is_object())
            for (const auto& level : archive.value("LevelDatas", nlohmann::json::array()))
                paid = paid || (level.value("mapId", -1) == 0 && level.value("star", 0) > 0);
        if (!paid) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(paid) << "the result never paid: " << game.Output();
    game.Kill();
    const std::string won = game.Output();
    ASSERT_EQ(won.find("brivo: missions "), std::string::npos) << "killed, not closed: " << won;
    const Kept killed = Read(data_);

    const RunResult restart = Restart();
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    const Kept after = Read(data_);
    EXPECT_EQ(after.archiveCoins, killed.archiveCoins) << after;
    EXPECT_GT(after.archiveCoins, 0) << "the run picked coins up: " << after;
    ASSERT_EQ(after.levels.size(), 1u) << after;
    EXPECT_EQ(after.levels[0].value("mapId", -1), 0);
    EXPECT_EQ(After(restart.output, "brivo: missions "),
              "completed 1 claimed 1 records 0:" + std::to_string(targets_[2]) + "/3/1")
        << restart.output;
    // The runner keeps the coins picked up, which the result paid into the archive, and the reward.
    EXPECT_EQ(after.runnerCoins, after.archiveCoins + mission_.stageOneCoins) << after;
    EXPECT_EQ(restart.output.find("force mission"), std::string::npos) << restart.output;
}

// A won mission played again: left half-way through the pause panel it changes nothing; won again
// it pays the run's coins into the archive and nothing else: no stage reward, no second completed
// mission, no mission that was never played.
TEST_F(MissionRecordsRun, AReplayOfAWonMissionNeverLowersItsRecordNorPaysItsStagesAgain) {
    const RunResult first = Restart();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::optional<RunnerSave> seeded = ReadRunnerSave(data_);
    ASSERT_TRUE(seeded);
    // Mission 0 won with three stars and its first stage claimed, as the shipped flow leaves it.
    const std::int32_t won = Brivo::MissionBase::PackMissionSave(targets_[2], 3, 1);
    seeded->data.setInt(IntValues::Mission_Progress_1, won);
    seeded->data.setInt(IntValues::MissionsCompletedCount, 1);
    seeded->data.setInt(IntValues::MissionsClaimedCount, 1);
    seeded->data.setInt(IntValues::Coins, 300);
    seeded->data.setInt(IntValues::SelectedMissionIndex, 0);
    ASSERT_TRUE(WriteRunnerSave(data_, seeded->data));
    const Kept before = Read(data_);
    const std::string record = "completed 1 claimed 1 records 0:" + std::to_string(targets_[2]) + "/3/1";

    // Half-way: past the first stage, short of the second; then the menu for a while.
    const long long pause = FramesToRun((targets_[0] + targets_[1]) / 2);
    const std::string leave = Script("leave.txt", "frame " + std::to_string(pause) + " touch 0 tap " + std::to_string(kPauseX) +
                                                      " " + std::to_string(kPauseY) + "\nframe " + std::to_string(pause + 30) +
                                                      " touch 0 tap " + std::to_string(kHomeX) + " " + std::to_string(kHomeY) + "\n");
    const RunResult left = RunBrivo("--start-run --autopilot --input " + leave + " " + Args(pause + 300));
    ASSERT_EQ(left.exitCode, 0) << left.output;
    std::smatch m;
    const std::string ended = After(left.output, "brivo: run ended by ");
    ASSERT_TRUE(std::regex_search(ended, m, std::regex("^quit to the menu after ([0-9]+) m"))) << left.output;
    EXPECT_GE(std::stoi(m[1]), targets_[0]) << "the replay reached its first stage: " << left.output;
    EXPECT_LT(std::stoi(m[1]), targets_[2]) << left.output;
    EXPECT_NE(After(left.output, "brivo: open panels: ").find("Brivo.MainPanelMediator"), std::string::npos) << left.output;
    EXPECT_EQ(After(left.output, "brivo: missions "), record) << "the menu shows the record kept: " << left.output;
    // The coins picked up on the way are the only change.
    Kept expected = before;
    ASSERT_GE(PickedCoins(left.output), 0) << left.output;
    expected.runnerCoins += PickedCoins(left.output);
    EXPECT_EQ(Read(data_), expected);

    // Won again: the result pays the run's coins into the archive, the save's record stays.
    const RunResult again = RunBrivo("--start-run --autopilot " + Args(FramesToRun(targets_[2]) + kVictoryFrames));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    ASSERT_NE(again.output.find("brivo: run ended by the mission's goal reached"), std::string::npos) << again.output;
    const RunResult restart = Restart();
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    EXPECT_EQ(After(restart.output, "brivo: missions "), record) << restart.output;
    EXPECT_EQ(restart.output.find("force mission"), std::string::npos) << restart.output;
    // The result paid the run's coins into the archive and recorded the level; the runner has them
    // too, and no stage reward.
    const int picked = PickedCoins(again.output);
    ASSERT_GT(picked, 0) << again.output;
    Kept after = Read(data_);
    EXPECT_EQ(after.archiveCoins, before.archiveCoins + picked) << after;
    ASSERT_EQ(after.levels.size(), 1u) << after;
    EXPECT_GT(after.levels[0].value("star", 0), 0) << after;
    expected.runnerCoins += picked;
    expected.archiveCoins = after.archiveCoins;
    expected.levels = after.levels;
    EXPECT_EQ(after, expected);
}

}  // namespace
