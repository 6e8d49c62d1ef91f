// The HUD of a real run: after a steered run that takes a hit, what the HUD shows (its summary line)
// agrees with the run's own record: the coins picked up, the life left of the full life bar, the
// distance on the chase bar of the level and the stars of that distance. The player is past the
// first run, whose tutorial prompts would hold a steered run, so the run plays the second level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/run/GameRun.h"
#include "tests/run/TraceFile.h"

namespace {

namespace fs = std::filesystem;

// Past the first obstacle hit (life 30 -> 20), before the death that would empty the bar.
constexpr const char* kSteering = R"(screen 1080 1920 dpi 420
frame 300 key left tap
frame 400 key up tap
frame 530 key right tap
)";
constexpr int kFrames = 700;

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("brivo-hudrun-" + std::to_string(::getpid()) + "-" + name);
}

struct HudLine {
    int coins = -1;
    std::string fragments;
    float life = -1, chase = -1;
    int stars = -1;
};

bool ParseHud(const std::string& output, HudLine& hud) {
    const std::size_t at = output.find("brivo: hud ");
    if (at == std::string::npos) return false;
    char fragments[32] = {};
    const int read = std::sscanf(output.c_str() + at, "brivo: hud coins %d fragments %31s life %f chase %f stars %d", &hud.coins,
                                 fragments, &hud.life, &hud.chase, &hud.stars);
    hud.fragments = fragments;
    return read == 5;
}

TEST(HudRunTest, TheHudShowsTheRunsCoinsLifeDistanceAndStars) {
    const fs::path script = Scratch("steering.txt");
    const fs::path data = Scratch("data");
    const fs::path trace = Scratch("trace.txt");
    std::ofstream(script) << kSteering;
    fs::remove_all(data);
    const brivo_test::RunResult run = brivo_test::RunBrivo("--headless --start-run --seed 2 --frames " + std::to_string(kFrames) +
                                                           " --input " + script.string() + " --trace " + trace.string() +
                                                           " --data-dir " + data.string(),
                                                           brivo_test::kPastFirstRun, BRIVO_TEST_HOST);
    const brivo_test::Trace record = brivo_test::ParseTrace(brivo_test::ReadFile(trace));
    fs::remove_all(data);
    fs::remove(trace);
    fs::remove(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(record.error.empty()) << record.error;
    ASSERT_FALSE(record.rows.empty());
    HudLine hud;
    ASSERT_TRUE(ParseHud(run.output, hud)) << run.output;
    const brivo_test::TraceRow& last = record.rows.back();

    // The second level of the content, the one after the first run: its chase thresholds, and the
    // full life bar of the top row.
    const nlohmann::json tables = nlohmann::json::parse(brivo_test::ReadFile(fs::path(BRIVO_SOURCE_DIR) / "content/TableTool/allInOne.json"));
    const nlohmann::json& task = tables.at("map").at("Data").at(1).at("Task");
    const float t1 = std::stof(task.at("Arg1").get<std::string>());
    const float t2 = std::stof(task.at("Arg2").get<std::string>());
    const float t3 = std::stof(task.at("Arg3").get<std::string>());
    const float fullLife = tables.at("attributes").at("Data").back().at("Hp").get<float>();

    ASSERT_GT(last.coins, 0) << "the steering picks coins up";
    EXPECT_EQ(hud.coins, last.coins);
    EXPECT_EQ(hud.fragments, "0");
    ASSERT_GT(last.life, 0.0f);
    ASSERT_LT(last.life, 30.0f) << "the steering takes one hit";
    EXPECT_NEAR(hud.life, last.life / fullLife, 1e-3);
    // The bar shows whole metres run, against the level's end distance.
    EXPECT_NEAR(hud.chase * t3, last.z, 1.5f);
    const int stars = last.z >= t3 ? 3 : last.z >= t2 ? 2 : last.z >= t1 ? 1 : 0;
    EXPECT_EQ(hud.stars, stars);
}

}  // namespace
