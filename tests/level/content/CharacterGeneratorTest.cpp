// The checked-in character content is exactly what tools/characters/generate.py writes: the player
// template, its shadow, the figure meshes, the models and their materials, and the model records
// pointing at the models.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/engine/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRepo = BRIVO_SOURCE_DIR;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CharacterGenerator, RunningItAgainChangesNoFile) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    testing_support::TempFolder out;
    const fs::path root = out / "content";
    const std::string command =
        "python3 \"" + (kRepo / "tools/characters/generate.py").string() + "\" --out \"" + root.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        ++files;
        const std::string key = fs::relative(e.path(), root).generic_string();
        SCOPED_TRACE(key);
        ASSERT_TRUE(fs::exists(kRepo / "content" / key)) << "generated but not checked in";
        EXPECT_TRUE(Read(e.path()) == Read(kRepo / "content" / key)) << "checked-in file differs from the generator's";
    }
    EXPECT_GT(files, 0);
    // Every checked-in model and character material is the generator's.
    for (const char* folder : {"Prefabs/Characters/Models", "Materials/Characters", "Meshes/Characters"})
        for (const auto& e : fs::directory_iterator(kRepo / "content" / folder))
            EXPECT_TRUE(fs::exists(root / fs::relative(e.path(), kRepo / "content"))) << e.path() << " is not generated";
}

}  // namespace
