// The start-up of a store build fetches the asset packs it lacks: on the store channel, with the
// phone's host app played from a scenario, the game asks the host for each listed pack in turn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/run/GameRun.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;

TEST(AssetPackRun, TheStartUpAsksTheStoreForEachMissingPackInTurn) {
    const fs::path root = fs::temp_directory_path() / ("brivo-packs-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // No pack is on the phone; the store delivers each one a frame after it is asked for.
    const std::vector<std::string> packs{"core", "sites", "characters", "meta"};
    std::ofstream scenario(root / "packs.scn");
    scenario << "on login OnLoginSuc {\"userId\":\"u-1\",\"username\":\"Ann\",\"token\":\"t\"}\n"
                "return getDeviceInfo {\"gaid\":\"gaid-packs\"}\n"
                "on reqRemoteConfig OnRemoteResult {}\n";
    for (std::size_t i = 0; i < packs.size(); ++i)
        scenario << "on requestAssetDelivery#" << i + 1 << " OnPadResult {\"code\":\"4\",\"data\":\"{packName=" << packs[i]
                 << ", status=4}\"}\n";
    scenario.close();

    const fs::path data = root / "data";
    const RunResult r = RunBrivo("--headless --frames 300 --data-dir " + data.string() + " --host " + (root / "packs.scn").string());
    const std::string log = ReadFile(data / "brivo.log");
    fs::remove_all(root);
    ASSERT_EQ(r.exitCode, 0) << r.output;

    std::vector<std::string> asked;
    const std::regex call("activity\\.requestAssetDelivery \\[\"([a-z]+)\"\\]");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), call); it != std::sregex_iterator(); ++it)
        asked.push_back((*it)[1].str());
    EXPECT_EQ(asked, packs) << "each pack once, in the list's order:\n" << log;
}

}  // namespace
