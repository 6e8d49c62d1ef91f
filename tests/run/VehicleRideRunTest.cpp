// The scooter as a player meets it on a stunt lane: the character mounts it, its animator runs the
// riding controller, a trick plays the character's own stunt clip, the scooter wears the character's
// texture, and off the scooter the character runs on in its run controller. The player is past the
// first run, and the content is a copy of the shipped one whose second level is a stunt level on the
// sweet town with stunt blocks close together and hits that cost nothing, so that the run that plays
// itself reaches a stunt lane soon.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/run/GameRun.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;

// Roduredo, so the texture and the clips are the rider's own and not the default ones.
constexpr const char* kChoice = "2:0";
constexpr const char* kRider = "Roduredo";
constexpr const char* kRidingController = "Animation/Vehicles/Scooter_Riding.controller";
constexpr const char* kRunController = "Animation/Brennic/MainCharacter.controller";

struct RideLine {
    long frame = 0;
    std::string vehicle, controller, state, clip, texture;
};

// The host's "ride frame" lines.
std::vector<RideLine> RideLines(const std::string& output) {
    std::vector<RideLine> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const std::string mark = "test host: ride frame ";
        const std::size_t at = line.find(mark);
        if (at == std::string::npos) continue;
        std::istringstream fields(line.substr(at + mark.size()));
        RideLine r;
        std::string word;
        fields >> r.frame;
        while (fields >> word) {
            std::string value;
            fields >> value;
            if (word == "vehicle") r.vehicle = value;
            if (word == "controller") r.controller = value;
            if (word == "state") {
                // State names may have spaces: up to the next field.
                r.state = value;
                while (fields >> value && value != "clip") r.state += " " + value;
                fields >> r.clip;
            }
            if (word == "texture") r.texture = value;
        }
        lines.push_back(r);
    }
    return lines;
}

nlohmann::json ReadJson(const fs::path& file) { return nlohmann::json::parse(ReadFile(file)); }
void WriteJson(const fs::path& file, const nlohmann::json& value) { std::ofstream(file) << value.dump(2) << "\n"; }

class VehicleRide : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("brivo-ride-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path StuntContent() {
        const fs::path content = root / "content";
        fs::copy(BRIVO_SOURCE_DIR "/content", content, fs::copy_options::recursive);
        const fs::path missions = content / "ScriptObjectAssets/MissionsAsset.asset";
        nlohmann::json m = ReadJson(missions);
        m["Missions"][1]["MissionGoal"] = 4;  // stunts
        m["Missions"][1]["targetMax"] = {100, 200, 300};
        m["Missions"][1]["SiteRestrictions"] = 4;  // the sweet town, which has stunt blocks
        WriteJson(missions, m);
        const fs::path tuning = content / "ScriptObjectAssets/GeneralConfigs.asset";
        nlohmann::json g = ReadJson(tuning);
        g["StuntBlockSpacing"] = 30;
        g["headCollisonDamage"] = 0;
        g["sideCollisonDamage"] = 0;
        WriteJson(tuning, g);
        return content;
    }

    fs::path root;
};

TEST_F(VehicleRide, TheRiderPlaysTheRidingClipsAndItsOwnTrickOnAScooterWearingItsTexture) {
    const fs::path content = StuntContent();
    const fs::path data = root / "data";
    const RunResult first =
        RunBrivo("--headless --frames 300 --data-dir " + data.string(), std::string("BRIVO_TEST_CHOOSE_CHARACTER=") + kChoice,
                 BRIVO_TEST_HOST);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_NE(first.output.find(std::string("chose ") + kChoice + ": ok"), std::string::npos) << first.output;

    const RunResult r = RunBrivo("--headless --start-run --autopilot --seed 1 --frames 720 --content " + content.string() +
                                     " --data-dir " + data.string(),
                                 std::string("BRIVO_TEST_RIDE_WATCH=1 ") + brivo_test::kPastFirstRun, BRIVO_TEST_HOST);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<RideLine> lines = RideLines(r.output);
    ASSERT_FALSE(lines.empty()) << "the character never got on a scooter\n" << r.output;
    const std::string texture = std::string("textures/Vehicles/Scooter_") + kRider + ".png";

    bool rode = false, trick = false, offAndRunning = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const RideLine& l = lines[i];
        SCOPED_TRACE("frame " + std::to_string(l.frame) + " " + l.vehicle + " " + l.state + " " + l.clip);
        if (l.vehicle == "Scooter") {
            EXPECT_EQ(l.controller, kRidingController);
            EXPECT_EQ(l.texture, texture) << "the scooter wears the rider's texture";
            rode |= l.state == "Ride" && l.clip == "Scooter_Ride_Loop";
            if (l.state.rfind("Stunt ", 0) == 0) {
                // Trick state "Stunt i" plays the rider's clip i + 1.
                const int index = std::stoi(l.state.substr(6));
                EXPECT_EQ(l.clip, std::string(kRider) + "_Stunt_" + std::to_string(index + 1));
                trick = true;
            }
            continue;
        }
        EXPECT_EQ(l.controller, kRunController) << "off the scooter the run controller is back";
        EXPECT_EQ(l.texture, "-");
        // Within a few frames of getting off the character runs, not stands in the menu's idle.
        if (i > 0 && lines[i - 1].vehicle == "Scooter")
            for (std::size_t k = i; k < lines.size() && lines[k].vehicle == "None" && lines[k].frame <= l.frame + 3; ++k)
                offAndRunning |= lines[k].state == "Run";
    }
    EXPECT_TRUE(rode) << r.output;
    EXPECT_TRUE(trick) << r.output;
    EXPECT_TRUE(offAndRunning) << r.output;

    const std::string log = ReadFile(data / "brivo.log");
    EXPECT_EQ(log.find("does not exist"), std::string::npos) << "every parameter the runner sends is the controller's";
    EXPECT_EQ(log.find("Stunt clip"), std::string::npos) << "every stunt clip loads";
    EXPECT_EQ(log.find("Missing override clips"), std::string::npos);
}

}  // namespace
