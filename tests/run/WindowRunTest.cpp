// The game in a window on a virtual display: it reaches the menu and its screenshot shows it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tests/run/GameRun.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;
using brivo_test::VirtualDisplay;

// The canvases lay the menu out at this size and scale it to the window's width.
constexpr float kReferenceWidth = 1080.0f;

struct Shot {
    RunResult run;
    engine::DecodedImage image;
    std::string error;  // why there is no image
};

class WindowRun : public brivo_test::WithVirtualDisplay<::testing::Test> {
protected:
    void SetUp() override {
        if (!display->ready()) GTEST_SKIP() << display->error();
        dataDir = fs::temp_directory_path() / ("brivo-window-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
        fs::create_directories(BRIVO_ARTEFACTS_DIR);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    // Runs `frames` frames in the window and keeps the last one as artefacts/<name>.png.
    // `environment` goes before the display's; `binary` may be the test host.
    Shot Take(const std::string& name, int frames, const std::string& extraArgs = {}, const std::string& environment = {},
              const char* binary = BRIVO_BINARY) {
        Shot shot;
        const fs::path file = fs::path(BRIVO_ARTEFACTS_DIR) / (name + ".png");
        fs::remove(file);
        shot.run = RunBrivo("--data-dir " + dataDir.string() + " --frames " + std::to_string(frames) + " --screenshot " +
                                file.string() + " " + extraArgs,
                            environment + display->environment(), binary);
        const std::string bytes = ReadFile(file);
        try {
            shot.image = engine::Texture2D::Decode(
                std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
        } catch (const std::exception& e) {
            shot.error = file.string() + ": " + e.what();
        }
        return shot;
    }

    fs::path dataDir;
};

// A pixel at a point of the reference layout (origin bottom-left, as the canvases place things).
engine::Color32 At(const engine::DecodedImage& image, float x, float y) {
    const float scale = static_cast<float>(image.width) / kReferenceWidth;
    const int px = static_cast<int>(x * scale), py = static_cast<int>(y * scale);
    return image.pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(px)];
}

std::string Show(engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

bool Near(engine::Color32 c, int r, int g, int b) {
    constexpr int kTolerance = 12;
    return std::abs(c.r - r) <= kTolerance && std::abs(c.g - g) <= kTolerance && std::abs(c.b - b) <= kTolerance;
}

TEST_F(WindowRun, TheMenuShowsInTheWindowAndItsScreenshot) {
    const Shot shot = Take("window-menu", 400);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
    ASSERT_TRUE(shot.error.empty()) << shot.error << "\n" << shot.run.output;
    EXPECT_NE(shot.run.output.find("start-up milestones: LoadDatabase1 LoadDatabase2 InitSceneLoadDone InitSceneActivated "
                                   "ConnectedToServer MainMenuActivated Done"),
              std::string::npos)
        << shot.run.output;
    EXPECT_NE(shot.run.output.find("open panels: Brivo.MainPanelMediator"), std::string::npos) << shot.run.output;
    const engine::DecodedImage& image = shot.image;
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    // The menu's buttons where its layout puts them, in their colours, over the world the main camera draws.
    struct Region {
        const char* name;
        float x, y;
        int r, g, b;
    };
    const Region regions[] = {
        {"play button, below its label", 540, 190, 255, 153, 26},
        {"shop button's tile, under its cart", 160, 170, 226, 128, 157},
        {"settings button's tile, right of its cog", 1024, 1820, 201, 201, 211},
        {"the world's sky behind the menu", 540, 1000, 140, 191, 242},
    };
    for (const Region& r : regions) {
        SCOPED_TRACE(r.name);
        const engine::Color32 c = At(image, r.x, r.y);
        EXPECT_TRUE(Near(c, r.r, r.g, r.b)) << Show(c);
    }
    // The label of the play button: light glyph pixels over the orange, neither none nor a filled box.
    int lit = 0, all = 0;
    for (float y = 230; y < 310; y += 2)
        for (float x = 440; x < 640; x += 2, ++all)
            if (At(image, x, y).b > 150) ++lit;
    EXPECT_GT(lit, all / 50) << lit << " of " << all << " pixels of the label are light";
    EXPECT_LT(lit, all / 2) << lit << " of " << all << " pixels of the label are light";

    std::set<std::uint32_t> colours;
    for (const engine::Color32& c : image.pixels) colours.insert(std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
    EXPECT_GE(colours.size(), 8u) << "a menu, not a blank or one-colour picture";
}

TEST_F(WindowRun, TheSplashShowsItsTitleAndItsBarBeforeTheMenu) {
    const Shot shot = Take("window-splash", 4);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
    ASSERT_TRUE(shot.error.empty()) << shot.error << "\n" << shot.run.output;
    const engine::DecodedImage& image = shot.image;
    ASSERT_EQ(image.width, 540);
    // The splash template's places: the bar 900 wide centred 160 above the bottom, the title above
    // the centre; the bar has barely begun to fill.
    struct Region {
        const char* name;
        float x, y;
        int r, g, b;
    };
    const Region regions[] = {
        {"the bar's unfilled end", 960, 160, 89, 97, 115},
        {"the screen behind the bar", 540, 60, 18, 23, 38},
        {"the screen between title and bar", 540, 600, 18, 23, 38},
    };
    for (const Region& r : regions) {
        SCOPED_TRACE(r.name);
        const engine::Color32 c = At(image, r.x, r.y);
        EXPECT_TRUE(Near(c, r.r, r.g, r.b)) << Show(c);
    }
    int gold = 0, all = 0;
    for (float y = 1140; y < 1300; y += 4)
        for (float x = 300; x < 780; x += 4, ++all)
            if (Near(At(image, x, y), 255, 214, 51)) ++gold;
    EXPECT_GT(gold, all / 10) << "the gold title: " << gold << " of " << all;
}

TEST_F(WindowRun, AScrolledListAndGridDrawTheirCellsClippedToTheirViewports) {
    const Shot shot = Take("window-scroll-views", 400, {}, "BRIVO_TEST_SCROLL_SHOWCASE=1 ", BRIVO_TEST_HOST);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
    ASSERT_TRUE(shot.error.empty()) << shot.error << "\n" << shot.run.output;
    EXPECT_NE(shot.run.output.find("scroll showcase: list at 347 showing items 2..10, grid at 115"), std::string::npos)
        << shot.run.output;
    ASSERT_EQ(shot.image.width, 540);
    // Points of the 540 x 960 window, origin bottom-left; both viewports have their top at y 760.
    struct Region {
        const char* name;
        float x, y;
        int r, g, b;
    };
    const Region regions[] = {
        {"list: item 3, half scrolled out at the top", 40, 740, 94, 129, 244},
        {"list: the gap below item 3", 40, 711, 45, 50, 70},
        {"list: item 4", 40, 650, 231, 111, 81},
        {"list: above the viewport, where item 3 is cut off", 40, 780, 20, 24, 38},
        {"grid: item 3, its row cut at the top", 300, 740, 80, 200, 230},
        {"grid: item 7", 370, 700, 250, 150, 40},
        {"grid: between two columns", 361, 680, 45, 50, 70},
        {"grid: between two rows", 300, 718, 45, 50, 70},
        {"grid: above the viewport", 300, 775, 20, 24, 38},
    };
    for (const Region& r : regions) {
        SCOPED_TRACE(r.name);
        const engine::Color32 c = At(shot.image, r.x * kReferenceWidth / 540.0f, r.y * kReferenceWidth / 540.0f);
        EXPECT_TRUE(Near(c, r.r, r.g, r.b)) << Show(c);
    }
}

TEST_F(WindowRun, ARunStartedFromTheCommandLineShowsTheLevelInsteadOfTheMenu) {
    // Well into the run: the loading screen has closed, road is laid ahead. The window runs on real
    // time, so a slow (sanitizer) build hands the run over hundreds of frames later than a fast one;
    // by this frame the character may also have died, which still shows the level.
    const Shot shot = Take("window-run", 1200, "--start-run");
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
    ASSERT_TRUE(shot.error.empty()) << shot.error << "\n" << shot.run.output;
    EXPECT_NE(shot.run.output.find("scene \"Level\""), std::string::npos) << shot.run.output;
    EXPECT_NE(shot.run.output.find("brivo: run ended by "), std::string::npos) << "a run was played: " << shot.run.output;
    const engine::DecodedImage& image = shot.image;
    ASSERT_EQ(image.width, 540);
    const engine::Color32 play = At(image, 540, 190);
    EXPECT_FALSE(Near(play, 255, 153, 26)) << "the menu's play button is gone: " << Show(play);
    // Below the character the camera looks down on the road, not into the sky or a loading screen.
    const engine::Color32 road = At(image, 540, 120);
    EXPECT_FALSE(Near(road, 140, 191, 242)) << "sky under the character: " << Show(road);
    EXPECT_EQ(shot.run.output.find("LevelLoadingPanelMediator"), std::string::npos) << "the loading screen closed";
    std::set<std::uint32_t> colours;
    for (const engine::Color32& c : image.pixels) colours.insert(std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
    EXPECT_GE(colours.size(), 8u) << "a drawn level, not a blank or one-colour picture";
}

TEST_F(WindowRun, AScreenshotThatCannotBeWrittenFailsTheRunAndNamesTheFile) {
    const std::string file = (dataDir / "no-such-folder" / "shot.png").string();
    const RunResult r = RunBrivo("--data-dir " + dataDir.string() + " --frames 3 --screenshot " + file, display->environment());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("could not be written to " + file), std::string::npos) << r.output;
}

TEST(WindowlessRun, WithoutADisplayTheGameSaysSoAndStops) {
    const RunResult r = RunBrivo("--frames 3 --data-dir " + (fs::temp_directory_path() / "brivo-no-display").string(),
                                 "env -u DISPLAY -u WAYLAND_DISPLAY");
    fs::remove_all(fs::temp_directory_path() / "brivo-no-display");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("--headless runs the game without a window"), std::string::npos) << r.output;
}

}  // namespace
