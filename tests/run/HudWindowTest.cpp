// The HUD of a run in a window on a virtual display, pictured by the test host 1.5 s into the run
// (artefacts/hud-*.png): a lit star shows in its colour where the star row puts it, and each mission
// row (cups, star power, the letters of three words) draws one slot per item, side by side at the
// template's size and pitch, centred on the row. The first level of a copy of the content takes the
// task under test; the autopilot keeps the character running.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Texture2D.h"
#include "tests/run/GameRun.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;

// The window is half the 1080 x 1920 design; points below are design units, origin bottom-left.
constexpr int kWindowWidth = 540, kWindowHeight = 960;
constexpr float kPixel = 2.0f;  // design units per window pixel

// The top area: centred, its centre 160 below the top; the star row 100 above that centre, its
// three 60-unit stars 70 apart; the mission widget 40 below it.
constexpr float kStarRowY = 1920 - 160 + 100;
constexpr float kStarX[] = {470, 540, 610};
constexpr float kStarSize = 60;
constexpr float kRowY = 1920 - 160 - 40;
constexpr float kRowCentreX = 540;

struct Rgb {
    int r, g, b;
};
constexpr Rgb kEmptySlot{102, 102, 115}; // the letters' empty tiles, (0.4, 0.4, 0.45)

bool Near(engine::Color32 c, Rgb want) {
    constexpr int kTolerance = 12;
    return std::abs(c.r - want.r) <= kTolerance && std::abs(c.g - want.g) <= kTolerance && std::abs(c.b - want.b) <= kTolerance;
}

engine::DecodedImage Sprite(const std::string& name) {
    const std::string bytes = ReadFile(BRIVO_SOURCE_DIR "/content/Sprites/" + name);
    return engine::Texture2D::Decode(std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
}

// A drawn picture's centre: its colour, and how wide that colour runs across the middle row, as
// a share of the picture's width. The HUD shows the picture at its slot's size, untinted.
struct Middle {
    Rgb colour;
    float widthShare;
};
Middle MiddleOf(const std::string& name) {
    const engine::DecodedImage picture = Sprite(name);
    const int y = picture.height / 2;
    auto at = [&](int x) { return picture.pixels[static_cast<std::size_t>(y * picture.width + x)]; };
    const engine::Color32 c = at(picture.width / 2);
    const Rgb colour{c.r, c.g, c.b};
    int left = picture.width / 2, right = left;
    while (left > 0 && Near(at(left - 1), colour)) --left;
    while (right + 1 < picture.width && Near(at(right + 1), colour)) ++right;
    return {colour, static_cast<float>(right - left + 1) / static_cast<float>(picture.width)};
}

std::string Show(engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The pixel under a design point; points off the window read its nearest edge.
engine::Color32 At(const engine::DecodedImage& image, float x, float y) {
    const int px = std::clamp(static_cast<int>(x / kPixel), 0, image.width - 1);
    const int py = std::clamp(static_cast<int>(y / kPixel), 0, image.height - 1);
    return image.pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(px)];
}

// The share of window pixels of colour `want` inside a square `size` units wide centred on (x, y).
double Share(const engine::DecodedImage& image, float x, float y, float size, Rgb want) {
    int hits = 0, all = 0;
    for (float v = y - size / 2 + 1; v < y + size / 2; v += kPixel)
        for (float u = x - size / 2 + 1; u < x + size / 2; u += kPixel, ++all)
            if (Near(At(image, u, v), want)) ++hits;
    return all ? static_cast<double>(hits) / all : 0.0;
}

// Stretches of colour `want` along the line y, as [left, right) in design units.
struct Span {
    float left, right;
    float centre() const { return (left + right) / 2; }
};
std::vector<Span> Spans(const engine::DecodedImage& image, float y, Rgb want) {
    std::vector<Span> spans;
    bool inside = false;
    for (int px = 0; px < image.width; ++px) {
        const bool hit = Near(At(image, static_cast<float>(px) * kPixel, y), want);
        if (hit && !inside) spans.push_back({static_cast<float>(px) * kPixel, 0});
        if (!hit && inside) spans.back().right = static_cast<float>(px) * kPixel;
        inside = hit;
    }
    if (inside) spans.back().right = static_cast<float>(image.width) * kPixel;
    return spans;
}

std::string Describe(const std::vector<Span>& spans) {
    std::string text;
    for (const Span& s : spans) text += " [" + std::to_string(static_cast<int>(s.left)) + ", " + std::to_string(static_cast<int>(s.right)) + ")";
    return text.empty() ? " none" : text;
}

struct Task {
    const char* type;  // a task-type name of the map table
    const char* arg1;
    const char* arg2;
    const char* arg3;
};

class HudWindow : public brivo_test::WithVirtualDisplay<::testing::Test> {
protected:
    void SetUp() override {
        if (!display->ready()) GTEST_SKIP() << display->error();
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : test)
            if (c == '/') c = '-';
        scratch = fs::temp_directory_path() / ("brivo-hud-window-" + std::to_string(::getpid()) + "-" + test);
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        fs::create_directories(BRIVO_ARTEFACTS_DIR);
    }
    void TearDown() override { fs::remove_all(scratch); }

    // A run of the first level with `task` in a copy of the content, pictured as artefacts/<name>.png.
    // Returns the picture; `metres` is the mission distance run when it was taken.
    engine::DecodedImage Picture(const std::string& name, const Task& task, int& metres) {
        const fs::path content = scratch / "content";
        fs::copy(BRIVO_SOURCE_DIR "/content", content, fs::copy_options::recursive);
        const fs::path tables = content / "TableTool" / "allInOne.json";
        nlohmann::json all = nlohmann::json::parse(ReadFile(tables));
        nlohmann::json& level = all.at("map").at("Data").at(0);
        level["TaskType"] = task.type;
        level["Task"] = {{"Arg1", task.arg1}, {"Arg2", task.arg2}, {"Arg3", task.arg3}};
        std::ofstream(tables) << all.dump(1);

        const fs::path file = fs::path(BRIVO_ARTEFACTS_DIR) / (name + ".png");
        fs::remove(file);
        run = RunBrivo("--seed 7 --frames 3000 --start-run --autopilot --content " + content.string() + " --data-dir " +
                           (scratch / "data").string(),
                       "BRIVO_TEST_HUD_PICTURE=" + file.string() + " " + display->environment(), BRIVO_TEST_HOST);
        metres = -1;
        const std::string line = brivo_test::After(run.output, "hud pictured " + file.string() + " after ");
        if (!line.empty()) metres = std::atoi(line.c_str());
        const std::string bytes = ReadFile(file);
        try {
            return engine::Texture2D::Decode(std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
        } catch (const std::exception& e) {
            ADD_FAILURE() << file << ": " << e.what() << "\n" << run.output;
            return {};
        }
    }

    fs::path scratch;
    RunResult run;
};

TEST_F(HudWindow, ALitStarShowsInItsColourWhereTheStarRowPutsIt) {
    // One star at 5 m; the second and third far beyond this run.
    int metres = -1;
    const engine::DecodedImage image = Picture("hud-lit-star", {"Chase", "5", "4000", "5000"}, metres);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(image.width, kWindowWidth);
    ASSERT_EQ(image.height, kWindowHeight);
    ASSERT_GE(metres, 5) << "the run passed the first star's distance before the picture: " << run.output;
    ASSERT_EQ(run.output.find("as the character died"), std::string::npos) << run.output;

    // The middle of each star, in the colour the middle of its drawn picture has: the lit star
    // over the empty one.
    const Rgb lit = MiddleOf("Icon_Star.png").colour, empty = MiddleOf("Icon_Star_Empty.png").colour;
    const float inner = 6;  // the pictures shade from top to bottom
    EXPECT_GT(Share(image, kStarX[0], kStarRowY, inner, lit), 0.9) << "star 1 lit: " << Show(At(image, kStarX[0], kStarRowY));
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(Share(image, kStarX[i], kStarRowY, kStarSize + 8, lit), 0.0) << "no gold at or around an unlit star";
        EXPECT_GT(Share(image, kStarX[i], kStarRowY, inner, empty), 0.9) << Show(At(image, kStarX[i], kStarRowY));
    }
    // Between the stars, and above and below the row, nothing of the star colour.
    EXPECT_EQ(Share(image, (kStarX[0] + kStarX[1]) / 2, kStarRowY, 8, lit), 0.0);
    EXPECT_EQ(Share(image, kStarX[0], kStarRowY + kStarSize / 2 + 12, 16, lit), 0.0);
    EXPECT_EQ(Share(image, kStarX[0], kStarRowY - kStarSize, kStarSize, lit), 0.0);
}

struct Row {
    const char* name;
    Task task;
    float scanY;      // where the line through the empty slots crosses no letter
    int slots;        // slots drawn (letters, not separators)
    float artWidth;   // the empty slot's art
    const char* picture;  // the empty slot's drawn picture, whose middle is scanned; none for a plain tile
    float pitch;      // from one slot to the next
    std::vector<int> separatorsAfter;  // slots followed by a separator
    float separator;  // the separator's width
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class HudRows : public HudWindow, public ::testing::WithParamInterface<Row> {};

TEST_P(HudRows, EachSlotIsDrawnApartAtTheTemplatesSizeAndPitch) {
    const Row& row = GetParam();
    int metres = -1;
    const engine::DecodedImage image = Picture(std::string("hud-row-") + row.name, row.task, metres);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(image.width, kWindowWidth);
    ASSERT_GE(metres, 0) << "pictured during the run: " << run.output;

    // A drawn slot is found by its middle's colour, as wide as that colour runs in the picture.
    Rgb slot = kEmptySlot;
    float width = row.artWidth;
    if (row.picture) {
        const Middle middle = MiddleOf(row.picture);
        slot = middle.colour;
        width = row.artWidth * middle.widthShare;
    }
    const std::vector<Span> spans = Spans(image, row.scanY, slot);
    const std::string seen = "empty slots along y " + std::to_string(static_cast<int>(row.scanY)) + ":" + Describe(spans);
    ASSERT_EQ(static_cast<int>(spans.size()), row.slots) << seen;
    constexpr float kTolerance = 2 * kPixel;
    float expectedLeft = spans.front().left;
    for (int i = 0; i < row.slots; ++i) {
        SCOPED_TRACE(i);
        const Span& s = spans[static_cast<std::size_t>(i)];
        EXPECT_NEAR(s.right - s.left, width, kTolerance) << seen;
        EXPECT_NEAR(s.left, expectedLeft, kTolerance) << seen;
        expectedLeft += row.pitch;
        for (int after : row.separatorsAfter)
            if (after == i) expectedLeft += row.separator;
    }
    EXPECT_NEAR((spans.front().left + spans.back().right) / 2, kRowCentreX, kTolerance) << "the row is centred: " << seen;
}

// Cups 60 apart with 52-unit art; star-power slots 72 wide overlapping by 12, with 52-unit art;
// letter slots 56 wide with 48-unit art and a 9.3-unit separator between two words.
INSTANTIATE_TEST_SUITE_P(
    MissionRows, HudRows,
    ::testing::Values(Row{"cups", {"GoldCup", "3", "6", "8"}, kRowY, 8, 52, "Icon_Trophy_Empty.png", 60, {}, 0},
                      Row{"star-power", {"StarPower", "2", "4", "7"}, kRowY, 7, 52, "Icon_Star_Empty.png", 60, {}, 0},
                      Row{"words", {"PlotFragments", "RUN", "JUMP", "SLIDE"}, kRowY - 26, 12, 48, nullptr, 56, {2, 6}, 9.3f}),
    [](const ::testing::TestParamInfo<Row>& param) {
        std::string name = param.param.name;
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

}  // namespace
