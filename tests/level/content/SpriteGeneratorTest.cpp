// The menu's icons are exactly what tools/sprites/generate.py writes, every picture the reward,
// shop and count groups show on a card is a real icon, and no picture a screen shows is a flat stand-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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

// A flat stand-in is a tiny square or a picture of one colour: on screen a dot or a plain box.
std::string WhyFlat(const engine::DecodedImage& image) {
    if (image.width <= 8 && image.height <= 8)
        return std::to_string(image.width) + "x" + std::to_string(image.height) + " stand-in";
    if (image.pixels.empty()) return "no pixels";
    for (const engine::Color32& p : image.pixels)
        if (!(p == image.pixels.front())) return {};
    return "a single colour";
}

// One image of a template as the screen shows it.
struct ShownImage {
    std::string where;  // the template (below content/) and the object's path in it
    std::string sprite;  // the picture it names; empty for a plain colour
    bool whiteTint = true;
    bool filled = false;  // a bar cut by its fill amount
    bool fixedSize = false;  // not stretched over its parent
    double width = 0, height = 0;  // its fixed size
    bool reachedByView = false;  // its screen reaches it through the template's node list
};

struct TemplateWalk {
    std::string file;
    std::vector<ShownImage> images;
    std::set<std::string> viewImages;  // paths of the images node lists name

    void Walk(const nlohmann::json& object, const std::string& path) {
        const auto components = object.value("components", nlohmann::json::array());
        const nlohmann::json* rect = nullptr;
        for (const auto& c : components) {
            const std::string type = c.value("type", "");
            if (type == "RectTransform") rect = &c;
            if (type != "UIObject") continue;
            // Node paths run from the template's root, or in a scene from the scene's.
            for (const auto& n : c.at("fields").value("Nodes", nlohmann::json::array()))
                if (n.is_object() && n.value("component", "") == "Image") {
                    const std::string node = n.value("path", "");
                    viewImages.insert(node);
                    viewImages.insert(path.empty() ? node : node.empty() ? path : path + "/" + node);
                }
        }
        for (const auto& c : components) {
            const std::string type = c.value("type", "");
            if (type != "Image" && type != "SpriteRenderer") continue;
            const nlohmann::json fields = c.value("fields", nlohmann::json::object());
            ShownImage image;
            image.where = file + " " + (path.empty() ? object.value("name", "(root)") : path);
            if (fields.contains("sprite") && fields.at("sprite").is_string()) image.sprite = fields.at("sprite").get<std::string>();
            if (fields.contains("color")) {
                const auto& c4 = fields.at("color");
                image.whiteTint = c4.size() >= 3 && c4[0] == 1 && c4[1] == 1 && c4[2] == 1;
                if (c4.size() == 4 && c4[3] == 0) continue;  // see-through: a hit area, nothing drawn
            }
            image.filled = fields.value("type", 0) == 3;
            if (rect) {
                const auto& f = rect->at("fields");
                const auto size = f.value("sizeDelta", nlohmann::json::array({0, 0}));
                image.fixedSize = f.value("anchorMin", nlohmann::json()) == f.value("anchorMax", nlohmann::json());
                image.width = size[0].get<double>();
                image.height = size[1].get<double>();
            }
            images.push_back(image);
            imagePaths.push_back(path);
        }
        for (const auto& child : object.value("children", nlohmann::json::array()))
            Walk(child, path.empty() && !isScene ? child.value("name", "") : path + "/" + child.value("name", ""));
    }

    // Run once the node lists are all read: a list may name images above or below its own object.
    void Settle() {
        for (std::size_t i = 0; i < images.size(); ++i) images[i].reachedByView = viewImages.count(imagePaths[i]) > 0;
    }

    bool isScene = false;
    std::vector<std::string> imagePaths;
};

std::vector<ShownImage> ImagesOf(const std::string& file, const nlohmann::json& root) {
    TemplateWalk walk;
    walk.file = file;
    if (root.contains("objects")) {
        walk.isScene = true;
        for (const auto& o : root.at("objects")) walk.Walk(o, o.value("name", ""));
    } else {
        walk.Walk(root, "");
    }
    walk.Settle();
    return walk.images;
}

// Every template a screen shows: the UI templates, the GUI prefabs and the canvases of the scenes.
std::vector<ShownImage> ImagesOfTemplates() {
    std::vector<ShownImage> all;
    for (const char* folder : {"UI", "Prefabs/GUI", "Scenes"}) {
        for (const auto& e : fs::recursive_directory_iterator(kRepo / "content" / folder)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".prefab" && ext != ".scene") continue;
            const std::vector<ShownImage> images = ImagesOf(fs::relative(e.path(), kRepo / "content").generic_string(),
                                                            nlohmann::json::parse(Read(e.path())));
            all.insert(all.end(), images.begin(), images.end());
        }
    }
    return all;
}

std::string List(const std::vector<std::string>& lines) {
    std::string list;
    for (const std::string& l : lines) list += "\n  " + l;
    return list;
}

TEST(SpriteGenerator, NoPictureAScreenShowsIsAFlatStandIn) {
    // The check itself: a tiny square and a one-colour picture are flat, a drawn icon is not.
    engine::DecodedImage tiny{8, 8, std::vector<engine::Color32>(64, engine::Color32{200, 200, 200, 255})};
    engine::DecodedImage plain{128, 128, std::vector<engine::Color32>(128 * 128, engine::Color32{90, 60, 160, 255})};
    EXPECT_EQ(WhyFlat(tiny), "8x8 stand-in");
    EXPECT_EQ(WhyFlat(plain), "a single colour");
    EXPECT_EQ(WhyFlat(Decode(kRepo / "content/Sprites/Icon_Star.png")), "");

    // Each picture with the templates' images and the groups' entries that show it.
    std::map<std::string, std::vector<std::string>> shown;
    for (const ShownImage& image : ImagesOfTemplates())
        if (!image.sprite.empty()) shown[image.sprite].push_back(image.where);
    for (const auto& e : fs::directory_iterator(kRepo / "content/SpriteGroups")) {
        const nlohmann::json asset = nlohmann::json::parse(Read(e.path()));
        const auto& paths = asset.at("m_Paths");
        const auto& objects = asset.at("m_Objects");
        for (std::size_t i = 0; i < objects.size() && i < paths.size(); ++i)
            shown[objects[i].get<std::string>()].push_back("SpriteGroups/" + e.path().filename().string() + " " +
                                                           paths[i].get<std::string>());
    }
    ASSERT_FALSE(shown.empty());
    std::vector<std::string> offenders;
    for (const auto& [picture, places] : shown) {
        const fs::path file = kRepo / "content" / picture;
        const std::string why = fs::exists(file) ? WhyFlat(Decode(file)) : "missing";
        if (why.empty()) continue;
        for (const std::string& where : places) offenders.push_back(where + " shows " + picture + ": " + why);
    }
    EXPECT_TRUE(offenders.empty()) << offenders.size() << " images show flat stand-ins:" << List(offenders);
}

// An icon, a star or an icon button is a fixed square; drawn as a plain colour it is a box where a
// picture belongs. A picture-sized image the screen gives its picture at run time (its view reaches
// it) is white, else the picture shows tinted. Panels, frames and bars are plain colours.
std::vector<std::string> PlainWherePicturesBelong(const std::vector<ShownImage>& images) {
    std::vector<std::string> offenders;
    for (const ShownImage& image : images) {
        if (!image.sprite.empty() || image.filled || !image.fixedSize) continue;
        const bool square = image.width == image.height && image.width >= 24;
        const bool pictureSized = image.width >= 40 && image.height >= 40;
        if (image.reachedByView && pictureSized && !image.whiteTint)
            offenders.push_back(image.where + ": tinted, the picture put in would not show in its own colours");
        if (!image.reachedByView && square) offenders.push_back(image.where + ": a plain square where a picture belongs");
    }
    return offenders;
}

TEST(SpriteGenerator, EveryIconATemplateShowsIsAPictureInItsOwnColours) {
    // The check itself, on a small template: a plain square icon and a tinted image the view fills
    // are caught; a drawn icon, a white image the view fills, a panel and a bar are not.
    const nlohmann::json fixture = nlohmann::json::parse(R"({"name": "Panel", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"color": [0.1, 0.1, 0.2, 1]}},
        {"type": "UIObject", "fields": {"Nodes": [{"path": "Banner", "component": "Image"},
                                                  {"path": "Portrait", "component": "Image"}]}}],
      "children": [
        {"name": "ImgCoin", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [64, 64]}},
                                           {"type": "Image", "fields": {"color": [1, 0.8, 0.2, 1]}}]},
        {"name": "ImgStar", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [64, 64]}},
                                           {"type": "Image", "fields": {"sprite": "Sprites/Icon_Star.png"}}]},
        {"name": "Banner", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [900, 500]}},
                                          {"type": "Image", "fields": {"color": [0.3, 0.5, 0.75, 1]}}]},
        {"name": "Portrait", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 200]}},
                                            {"type": "Image", "fields": {"color": [1, 1, 1, 1]}}]},
        {"name": "Bar", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [40, 40]}},
                                       {"type": "Image", "fields": {"color": [0.9, 0.3, 0.3, 1], "type": 3}}]}]})");
    EXPECT_EQ(PlainWherePicturesBelong(ImagesOf("Fixture.prefab", fixture)),
              (std::vector<std::string>{"Fixture.prefab ImgCoin: a plain square where a picture belongs",
                                        "Fixture.prefab Banner: tinted, the picture put in would not show in its own colours"}));

    const std::vector<std::string> offenders = PlainWherePicturesBelong(ImagesOfTemplates());
    EXPECT_TRUE(offenders.empty()) << offenders.size() << " images:" << List(offenders);
}

}  // namespace
