// The menu's icons are exactly what tools/sprites/generate.py writes, every picture the reward,
// shop and count groups show on a card is a real icon, and no picture a screen shows is a flat stand-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <string>
#include <vector>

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

// Where each picture a screen shows comes from: the templates name some by key, the rest the screens
// look up in the sprite groups (banners, skills, rewards, shop cards, portraits).
void CollectTemplateSprites(const nlohmann::json& node, const std::string& where, std::map<std::string, std::string>& out) {
    if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            if (name == "sprite" && value.is_string() && !value.get<std::string>().empty())
                out.emplace(value.get<std::string>(), where);
            else
                CollectTemplateSprites(value, where, out);
        }
    } else if (node.is_array()) {
        for (const auto& v : node) CollectTemplateSprites(v, where, out);
    }
}

std::map<std::string, std::string> PicturesScreensShow() {
    std::map<std::string, std::string> shown;  // picture -> the first template or group that shows it
    for (const auto& e : fs::recursive_directory_iterator(kRepo / "content/UI")) {
        if (e.path().extension() != ".prefab") continue;
        const std::string where = fs::relative(e.path(), kRepo / "content").generic_string();
        CollectTemplateSprites(nlohmann::json::parse(Read(e.path())), where, shown);
    }
    for (const auto& e : fs::directory_iterator(kRepo / "content/SpriteGroups")) {
        const nlohmann::json asset = nlohmann::json::parse(Read(e.path()));
        const auto& paths = asset.at("m_Paths");
        const auto& objects = asset.at("m_Objects");
        for (std::size_t i = 0; i < objects.size() && i < paths.size(); ++i)
            shown.emplace(objects[i].get<std::string>(), e.path().filename().string() + " " + paths[i].get<std::string>());
    }
    return shown;
}

// A flat stand-in is a tiny square or a picture of one colour: on screen a dot or a plain box.
std::string WhyFlat(const engine::DecodedImage& image) {
    if (image.width <= 8 && image.height <= 8)
        return std::to_string(image.width) + "x" + std::to_string(image.height) + " stand-in";
    if (image.pixels.empty()) return "no pixels";
    for (const engine::Color32& p : image.pixels)
        if (!(p == image.pixels.front())) return {};
    return "a single colour";
}

TEST(SpriteGenerator, NoPictureAScreenShowsIsAFlatStandIn) {
    const std::map<std::string, std::string> shown = PicturesScreensShow();
    ASSERT_FALSE(shown.empty());
    // The check itself: a tiny square and a one-colour picture are flat, a drawn icon is not.
    engine::DecodedImage tiny{8, 8, std::vector<engine::Color32>(64, engine::Color32{200, 200, 200, 255})};
    engine::DecodedImage plain{128, 128, std::vector<engine::Color32>(128 * 128, engine::Color32{90, 60, 160, 255})};
    EXPECT_EQ(WhyFlat(tiny), "8x8 stand-in");
    EXPECT_EQ(WhyFlat(plain), "a single colour");
    EXPECT_EQ(WhyFlat(Decode(kRepo / "content/Sprites/Icon_Star.png")), "");

    std::vector<std::string> offenders;
    for (const auto& [picture, where] : shown) {
        const fs::path file = kRepo / "content" / picture;
        if (!fs::exists(file)) {
            offenders.push_back(picture + " (shown by " + where + "): missing");
            continue;
        }
        const std::string why = WhyFlat(Decode(file));
        if (!why.empty()) offenders.push_back(picture + " (shown by " + where + "): " + why);
    }
    std::string list;
    for (const std::string& o : offenders) list += "\n  " + o;
    EXPECT_TRUE(offenders.empty()) << offenders.size() << " of " << shown.size() << " pictures are flat stand-ins:" << list;
}

}  // namespace
