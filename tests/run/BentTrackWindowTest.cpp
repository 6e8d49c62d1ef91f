// A run in a window on a virtual display, well after the hand-over: the track ahead fades into the
// site's fog. The frame, with the track bending ahead, is kept as artefacts/window-bent-track.png;
// where the bend puts each point is pinned by the shader's own test (tests/engine/render/gl/bend).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tests/run/GameRun.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

class BentTrackWindow : public brivo_test::WithVirtualDisplay<::testing::Test> {
protected:
    void SetUp() override {
        if (!display->ready()) GTEST_SKIP() << display->error();
        dataDir = fs::temp_directory_path() / ("brivo-bent-track-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(BRIVO_ARTEFACTS_DIR);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    fs::path dataDir;
};

int Brightness(engine::Color32 c) { return std::max({int(c.r), int(c.g), int(c.b)}); }

TEST_F(BentTrackWindow, FarAlongTheTrackTheWorldFadesIntoTheSitesFog) {
    const fs::path file = fs::path(BRIVO_ARTEFACTS_DIR) / "window-bent-track.png";
    fs::remove(file);
    // The test host pictures the run well on, but before a death's panels cover the track, however
    // fast the build hands the run over; the frame limit only bounds it.
    const brivo_test::RunResult run = brivo_test::RunBrivo(
        "--data-dir " + dataDir.string() + " --seed 29 --fixed-dt 0.03333 --frames 3000 --start-run",
        "BRIVO_TEST_RUN_PICTURE=" + file.string() + " " + display->environment(), BRIVO_TEST_HOST);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("scene \"Level\""), std::string::npos) << run.output;
    const std::string bytes = brivo_test::ReadFile(file);
    const engine::DecodedImage image =
        engine::Texture2D::Decode(std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    auto at = [&](int x, int y) {  // y from the top, as the picture shows it
        return image.pixels[static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)];
    };
    const engine::Color32 clear{140, 191, 242, 255};  // the camera's own sky, never fogged
    auto isClear = [&](engine::Color32 c) {
        return std::abs(c.r - clear.r) <= 6 && std::abs(c.g - clear.g) <= 6 && std::abs(c.b - clear.b) <= 6;
    };
    // The brightest world pixel near the horizon against the typical (median) brightness of the
    // track and houses next to the camera, both clear of the HUD. The window runs on real time, so
    // what stands next to the camera differs from run to run: one bright pick-up there must not
    // decide the reading.
    int far = 0;
    for (int y = 230; y < 296; ++y)
        for (int x = 120; x < 420; ++x)
            if (!isClear(at(x, y))) far = std::max(far, Brightness(at(x, y)));
    std::vector<int> nearby;
    for (int y = 660; y < 790; ++y)
        for (int x = 60; x < 410; ++x) nearby.push_back(Brightness(at(x, y)));
    std::nth_element(nearby.begin(), nearby.begin() + static_cast<std::ptrdiff_t>(nearby.size() / 2), nearby.end());
    const int near = nearby[nearby.size() / 2];
    EXPECT_GT(far, near + 40) << "the same dark track and houses, lighter far off where the fog is (far " << far << ", near "
                              << near << "); see " << file;
}

}  // namespace
