// The menu in a window on a virtual display, after its characters have come in: the player's
// character and three met ones on their teleporter pads and the language buttons, in the screenshot
// kept as artefacts/window-menu-characters.png. The test host gives the player ten completed
// missions, which every other character needs at most to be met.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/render/Texture2D.h"
#include "tests/run/GameRun.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

class MenuWindow : public brivo_test::WithVirtualDisplay<::testing::Test> {
protected:
    void SetUp() override {
        if (!display->ready()) GTEST_SKIP() << display->error();
        dataDir = fs::temp_directory_path() / ("brivo-menu-window-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(BRIVO_ARTEFACTS_DIR);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    fs::path dataDir;
};

bool Sky(engine::Color32 c) {
    constexpr int kTolerance = 14;
    return std::abs(c.r - 140) <= kTolerance && std::abs(c.g - 191) <= kTolerance && std::abs(c.b - 242) <= kTolerance;
}

// Pixels of a window box (origin top-left, as the PNG stores rows) that are not sky.
int NotSky(const engine::DecodedImage& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!Sky(image.pixels[static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.width) +
                                  static_cast<std::size_t>(x)]))
                ++count;
    return count;
}

// How many hues (of twelve) the strongly coloured pixels of a box take, counting a hue from 300 pixels
// on: the grey pads, the skin and the sky do not count.
int SuitColours(const engine::DecodedImage& image, int x0, int y0, int x1, int y1) {
    int buckets[12] = {};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color32 c =
                image.pixels[static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(x)];
            if (Sky(c)) continue;
            const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            if (hi - lo < 90) continue;
            float hue = 0;
            if (hi == c.r) hue = 60.0f * static_cast<float>(c.g - c.b) / static_cast<float>(hi - lo);
            else if (hi == c.g) hue = 120.0f + 60.0f * static_cast<float>(c.b - c.r) / static_cast<float>(hi - lo);
            else hue = 240.0f + 60.0f * static_cast<float>(c.r - c.g) / static_cast<float>(hi - lo);
            if (hue < 0) hue += 360.0f;
            ++buckets[static_cast<int>(hue / 30.0f) % 12];
        }
    int hues = 0;
    for (int b : buckets) hues += b >= 300 ? 1 : 0;
    return hues;
}

TEST_F(MenuWindow, TheCharactersStandOnTheirPadsAboveTheMenusButtons) {
    const fs::path file = fs::path(BRIVO_ARTEFACTS_DIR) / "window-menu-characters.png";
    fs::remove(file);
    const brivo_test::RunResult run = brivo_test::RunBrivo(
        "--data-dir " + dataDir.string() + " --frames 420 --screenshot " + file.string(),
        "BRIVO_TEST_COMPLETED_MISSIONS=10 " + display->environment(), BRIVO_TEST_HOST);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string bytes = brivo_test::ReadFile(file);
    engine::DecodedImage image;
    try {
        image = engine::Texture2D::Decode(
            std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
    } catch (const std::exception& e) {
        FAIL() << file << ": " << e.what() << "\n" << run.output;
    }
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    EXPECT_NE(run.output.find("test host: 10 missions completed, 4 menu characters"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("EntranceAnimsHandler slot null"), std::string::npos) << "every slot holds a character";
    EXPECT_EQ(run.output.find("PopulateCharacters without the player character"), std::string::npos) << run.output;

    // The band between the top bar and the bottom buttons: sky right under the bar, then four
    // characters, each in a suit of its own colour.
    EXPECT_EQ(NotSky(image, 100, 375, 440, 410), 0) << "sky between the top bar and the characters";
    EXPECT_GE(SuitColours(image, 60, 420, 540, 700), 4) << "four characters of four colours";
    // The language buttons, below the play button's right-hand end.
    EXPECT_GT(NotSky(image, 330, 905, 520, 933), 4000) << "the language buttons under the right-hand button";
}

}  // namespace
