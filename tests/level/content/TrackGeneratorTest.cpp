// The checked-in track content is exactly what tools/level/generate.py writes: running it again into
// a fresh folder gives the same files, no more and no fewer, and the same block identifier table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/engine/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRepo = BRIVO_SOURCE_DIR;
// The folders the generator owns below content/, and the site templates it writes.
const char* const kGenerated[] = {"ScriptObjectAssets/BlockGroups", "ScriptObjectAssets/Sites", "Prefabs/LaneParts",
                                  "Prefabs/Terrains", "Prefabs/LaneObjects", "Meshes/Level", "Materials/Level",
                                  "textures/portal images"};

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, std::string> Files(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const char* folder : kGenerated) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / folder))
            if (e.is_regular_file()) out[fs::relative(e.path(), root).generic_string()] = Read(e.path());
    }
    return out;
}

TEST(TrackGenerator, RunningItAgainChangesNoFile) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    testing_support::TempFolder out;
    // The table is an input too: names already numbered keep their numbers.
    const fs::path table = kRepo / "tools/level/BlockIdentifierNames.inc";
    ASSERT_TRUE(fs::exists(table));
    fs::copy_file(table, out / "ids.inc");
    const std::string command = "python3 \"" + (kRepo / "tools/level/generate.py").string() + "\" --out \"" +
                                (out / "content") + "\" --identifiers \"" + (out / "ids.inc") + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const auto written = Files(out / "content");
    const auto shipped = Files(kRepo / "content");
    ASSERT_FALSE(written.empty());
    for (const auto& [key, text] : written) {
        SCOPED_TRACE(key);
        auto it = shipped.find(key);
        ASSERT_NE(it, shipped.end()) << "generated but not checked in";
        EXPECT_TRUE(it->second == text) << "checked-in file differs from the generator's";
    }
    for (const auto& [key, text] : shipped) EXPECT_TRUE(written.count(key)) << key << " is checked in but not generated";
    EXPECT_EQ(Read(out / "ids.inc"), Read(table));
}

TEST(TrackGenerator, TheGameNamesEveryGeneratedBlock) {
    // The game's identifier table takes the generator's lines as they are.
    const std::string game = Read(kRepo / "core/enums/BlockIdentifierNames.inc");
    std::istringstream generated(Read(kRepo / "tools/level/BlockIdentifierNames.inc"));
    int lines = 0;
    for (std::string line; std::getline(generated, line);) {
        if (line.rfind("BLOCK_IDENTIFIER(", 0) != 0) continue;
        ++lines;
        EXPECT_NE(game.find(line + "\n"), std::string::npos) << line;
    }
    EXPECT_GT(lines, 0);
}

}  // namespace
