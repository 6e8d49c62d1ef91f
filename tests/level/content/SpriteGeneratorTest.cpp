// The menu's icons are exactly what tools/sprites/generate.py writes, and every picture the reward,
// shop and count groups show on a card is a real icon, not a flat stand-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <string>

#include "engine/render/Texture2D.h"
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

engine::DecodedImage Decode(const fs::path& p) {
    const std::string bytes = Read(p);
    return engine::Texture2D::Decode(std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
}

TEST(SpriteGenerator, RunningItAgainChangesNoFile) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    testing_support::TempFolder out;
    const fs::path root = out / "content";
    const std::string command =
        "python3 \"" + (kRepo / "tools/sprites/generate.py").string() + "\" --out \"" + root.string() + "\" > /dev/null";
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
}

// A card shows its icon at the picture's own size: a stand-in of a few pixels would be a dot, and
// a picture without see-through pixels a square.
TEST(SpriteGenerator, EveryCardIconIsAShapedPicture) {
    for (const char* group : {"IconSignIn", "IconOnlineReward", "IconShop", "IconCount"}) {
        const fs::path file = kRepo / "content/SpriteGroups" / (std::string(group) + "SpriteGrouping.asset");
        const nlohmann::json asset = nlohmann::json::parse(Read(file));
        const auto& paths = asset.at("m_Paths");
        const auto& objects = asset.at("m_Objects");
        ASSERT_EQ(paths.size(), objects.size()) << file;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const std::string key = paths[i].get<std::string>();
            // The shop's card backgrounds are stretched over the card.
            if (key.rfind("Bg_", 0) == 0) continue;
            const std::string picture = objects[i].get<std::string>();
            SCOPED_TRACE(std::string(group) + " " + key + " " + picture);
            const engine::DecodedImage image = Decode(kRepo / "content" / picture);
            EXPECT_GE(image.width, 64);
            EXPECT_GE(image.height, 64);
            int clear = 0, solid = 0;
            for (const engine::Color32& p : image.pixels) {
                if (p.a == 0) ++clear;
                if (p.a == 255) ++solid;
            }
            EXPECT_GT(clear, 0) << "no see-through pixels";
            EXPECT_GT(solid, 0) << "nothing opaque";
        }
    }
}

}  // namespace
