// A run in a window on a virtual display, well after the hand-over: the track ahead fades into the
// site's fog (a run past the first, whose tutorial prompts would hold it). The frame, with the track
// bending ahead, is kept as artefacts/window-bent-track.png; where the bend puts each point is pinned
// by the shader's own test (tests/engine/render/gl/bend).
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

// The brightest world pixel near the horizon and the typical (median) brightness of the track and
// houses next to the camera, both clear of the HUD; -1 for a picture that is not there.
struct FogReading {
    int far = -1;
    int near = -1;
};

FogReading ReadFog(const fs::path& file) {
    if (!fs::exists(file)) return {};
    const std::string bytes = brivo_test::ReadFile(file);
    const engine::DecodedImage image =
        engine::Texture2D::Decode(std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
    if (image.width != 540 || image.height != 960) return {};
    auto at = [&](int x, int y) {  // y from the top, as the picture shows it
        return image.pixels[static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)];
    };
    const engine::Color32 clear{140, 191, 242, 255};  // the camera's own sky, never fogged
    auto isClear = [&](engine::Color32 c) {
        return std::abs(c.r - clear.r) <= 6 && std::abs(c.g - clear.g) <= 6 && std::abs(c.b - clear.b) <= 6;
    };
    FogReading r;
    r.far = 0;
    for (int y = 230; y < 296; ++y)
        for (int x = 120; x < 420; ++x)
            if (!isClear(at(x, y))) r.far = std::max(r.far, Brightness(at(x, y)));
    // The median, so that one bright pick-up beside the camera does not decide the reading.
    std::vector<int> nearby;
    for (int y = 660; y < 790; ++y)
        for (int x = 60; x < 410; ++x) nearby.push_back(Brightness(at(x, y)));
    std::nth_element(nearby.begin(), nearby.begin() + static_cast<std::ptrdiff_t>(nearby.size() / 2), nearby.end());
    r.near = nearby[nearby.size() / 2];
    return r;
}

TEST_F(BentTrackWindow, FarAlongTheTrackTheWorldFadesIntoTheSitesFog) {
    const fs::path file = fs::path(BRIVO_ARTEFACTS_DIR) / "window-bent-track.png";
    const fs::path files[] = {fs::path(BRIVO_ARTEFACTS_DIR) / "window-bent-track-2s.png",
                              fs::path(BRIVO_ARTEFACTS_DIR) / "window-bent-track-5s.png", file};
    for (const fs::path& f : files) fs::remove(f);
    // The test host pictures the run at 2 s, 5 s and well on, but before a death's panels cover the
    // track, however fast the build hands the run over; the frame limit only bounds it.
    const brivo_test::RunResult run = brivo_test::RunBrivo(
        "--data-dir " + dataDir.string() + " --seed 29 --fixed-dt 0.03333 --frames 3000 --start-run",
        "BRIVO_TEST_RUN_PICTURE=" + file.string() + " " + brivo_test::kPastFirstRun + " " + display->environment(),
        BRIVO_TEST_HOST);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("scene \"Level\""), std::string::npos) << run.output;
    ASSERT_TRUE(fs::exists(file)) << run.output;
    // The window follows real time, so an obstacle may stand right in front of the camera in one
    // picture and hide the far track: the fog must show in a picture with the view ahead open.
    std::string readings;
    bool fogged = false;
    for (const fs::path& f : files) {
        const FogReading r = ReadFog(f);
        readings += "\n  " + f.filename().string() + ": far " + std::to_string(r.far) + ", near " + std::to_string(r.near);
        if (r.far >= 0 && r.far > r.near + 40) fogged = true;
    }
    EXPECT_TRUE(fogged) << "the same dark track and houses, lighter far off where the fog is, in no picture:" << readings;
}

}  // namespace
