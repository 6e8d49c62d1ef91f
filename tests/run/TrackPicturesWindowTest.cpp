// The seeded track in a window, pictured at the moments a player meets on it. A window run given
// --fixed-dt plays the headless run's track: the same seed, save and input write the same trace
// byte for byte. The test host pictures each moment once it comes (host/RunMoments.cpp) and the
// pictures are kept as artefacts/track-*.png. The tour's seed and player (TourRun.h) meet a stunt
// lane's scooter, the goggles' first-person view, a teleport's portal and a lane entrance; the
// super-hero pad is laid only for a player who has earned it, whose track on the tour's seed runs
// past none, so another seed's run of that player pictures the flight.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <future>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "playerdata/data/IntValueFlag.h"
#include "playerdata/data/UserData.h"
#include "tests/run/GameRun.h"
#include "tests/run/TourRun.h"
#include "tests/run/TraceFile.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::ParseTrace;
using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;
using brivo_test::Trace;

// The headless frame time, written out to the last digit so that the window's frames last as long.
constexpr const char* kFrameTime = "0.016666666666666666";
// A player with the super-hero pad meets it on this seed's track, 40 s into the run.
constexpr int kSuperHeroSeed = 2;
constexpr int kSuperHeroFrames = 2600;

// A picture as the window showed it, read from the top left.
struct Picture {
    int width = 0, height = 0;
    std::vector<engine::Color32> pixels;
    engine::Color32 At(int x, int y) const {
        return pixels[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

Picture Load(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    if (bytes.empty()) return {};
    const engine::DecodedImage image =
        engine::Texture2D::Decode(std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
    return {image.width, image.height, image.pixels};
}

struct Hsv {
    float hue = 0;  // degrees
    float saturation = 0, value = 0;
};

Hsv ToHsv(engine::Color32 c) {
    const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    const float high = std::max({r, g, b}), low = std::min({r, g, b}), range = high - low;
    Hsv out;
    out.value = high;
    out.saturation = high > 0 ? range / high : 0;
    if (range <= 0) return out;
    if (high == r) out.hue = 60 * std::fmod((g - b) / range, 6.0f);
    else if (high == g) out.hue = 60 * ((b - r) / range + 2);
    else out.hue = 60 * ((r - g) / range + 4);
    if (out.hue < 0) out.hue += 360;
    return out;
}

// The runner's shirt where the light falls on it: a deep, bright blue that neither the sky, the
// buildings' blues nor the HUD's panels have.
bool Shirt(engine::Color32 c) {
    const Hsv h = ToHsv(c);
    return h.hue >= 213 && h.hue <= 224 && h.saturation > 0.7f && h.value > 0.85f;
}
// The flight's sky: a pale blue.
bool Sky(engine::Color32 c) {
    const Hsv h = ToHsv(c);
    return h.hue >= 195 && h.hue <= 225 && h.saturation > 0.25f && h.saturation < 0.55f && h.value > 0.85f;
}
// The teleport gate's frame: a strong magenta.
bool Gate(engine::Color32 c) {
    const Hsv h = ToHsv(c);
    return h.hue >= 295 && h.hue <= 320 && h.saturation > 0.45f && h.value > 0.35f;
}
bool Dark(engine::Color32 c) { return ToHsv(c).value < 0.35f; }

struct Region {
    int left, top, right, bottom;  // right and bottom excluded
};

// The picture outside the HUD's top row and its skill button, where the world shows.
bool InWorld(int x, int y) { return y >= 80 && !(x >= 420 && y >= 790); }

struct Share {
    int matching = 0, all = 0;
    float fraction() const { return all > 0 ? static_cast<float>(matching) / static_cast<float>(all) : 0; }
};

Share Count(const Picture& p, Region r, const std::function<bool(engine::Color32)>& is) {
    Share s;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            if (!InWorld(x, y)) continue;
            ++s.all;
            if (is(p.At(x, y))) ++s.matching;
        }
    return s;
}

// Where the runner's figure is: its shirt's pixels and their middle.
struct Figure {
    int pixels = 0;
    float x = -1, y = -1;
};

Figure FindFigure(const Picture& p) {
    Figure f;
    double sx = 0, sy = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (InWorld(x, y) && Shirt(p.At(x, y))) {
                ++f.pixels;
                sx += x;
                sy += y;
            }
    if (f.pixels > 0) {
        f.x = static_cast<float>(sx / f.pixels);
        f.y = static_cast<float>(sy / f.pixels);
    }
    return f;
}

// What a check read in a picture, for the failure message.
std::string Reading(const Figure& f) {
    std::ostringstream out;
    out << "runner figure " << f.pixels << " px at (" << static_cast<int>(f.x) << ", " << static_cast<int>(f.y) << ")";
    return out.str();
}

struct PictureCase {
    const char* name;  // the test host's picture, PREFIX<name>.png
    const char* sees;  // what a player sees in it
    // Empty when the picture shows it, else what it shows instead.
    std::function<std::string(const Picture&)> check;
};

constexpr Region kBottomBand{60, 800, 420, 960};
constexpr Region kSideWalls[] = {{0, 300, 60, 700}, {480, 300, 540, 700}};
constexpr Region kTrackAhead{120, 150, 420, 450};
constexpr Region kBelowTheFlight{0, 650, 400, 960};

const PictureCase kTourPictures[] = {
    {"lane", "the ramp of a lane entrance carries the runner down below the camera, between the dark walls of the cut",
     [](const Picture& p) -> std::string {
         const Figure f = FindFigure(p);
         const Share below = Count(p, kBottomBand, Shirt);
         float walls = 1;
         for (const Region r : kSideWalls) walls = std::min(walls, Count(p, r, Dark).fraction());
         if (below.matching < 300 || f.y < 800 || walls < 0.8f)
             return Reading(f) + ", " + std::to_string(below.matching) + " px of it at the bottom, the walls " +
                    std::to_string(walls) + " dark";
         return {};
     }},
    {"portal", "a teleport gate's magenta frame on the track ahead, the runner running towards it",
     [](const Picture& p) -> std::string {
         const Figure f = FindFigure(p);
         const Share gate = Count(p, kTrackAhead, Gate);
         if (gate.matching < 800 || f.pixels < 1000 || f.y < 300 || f.y > 700)
             return std::to_string(gate.matching) + " px of the gate's frame ahead, " + Reading(f);
         return {};
     }},
    {"stunt", "the stunt lane's scooter carries the runner high above the road, in the upper part of the view",
     [](const Picture& p) -> std::string {
         const Figure f = FindFigure(p);
         if (f.pixels < 500 || f.y > 350) return Reading(f);
         return {};
     }},
    {"firstperson", "the goggles' first-person view: the road from the runner's eyes, no runner figure before the camera",
     [](const Picture& p) -> std::string {
         const Figure f = FindFigure(p);
         if (f.pixels >= 50) return Reading(f);
         return {};
     }},
};

const PictureCase kSuperHeroPictures[] = {
    {"flight", "the super-hero flight: the runner in the middle of the sky, no road or roofs below",
     [](const Picture& p) -> std::string {
         const Figure f = FindFigure(p);
         const Share sky = Count(p, kBelowTheFlight, Sky);
         if (sky.fraction() < 0.9f || f.pixels < 500 || f.x < 200 || f.x > 340)
             return "sky " + std::to_string(sky.fraction()) + " of the view below, " + Reading(f);
         return {};
     }},
};

class TrackPictures : public brivo_test::WithVirtualDisplay<::testing::Test> {
protected:
    void SetUp() override {
        if (!display->ready()) GTEST_SKIP() << display->error();
        root = fs::temp_directory_path() / ("brivo-track-pictures-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::create_directories(BRIVO_ARTEFACTS_DIR);
        brivo_test::CopyLastingContent(root / "content");
    }
    void TearDown() override { fs::remove_all(root); }

    struct Played {
        RunResult headless, window;
        std::string headlessTrace, windowTrace;
        std::string prefix;  // of the window's pictures
    };

    // The player's run of `seed`, headless and in the window at once, each from its own copy of the
    // player's data folder; the window's moments are pictured as artefacts/track-<name>.png.
    Played Play(int seed, int frames, bool superHero, const std::vector<const PictureCase*>& pictures) {
        Played played;
        played.prefix = (fs::path(BRIVO_ARTEFACTS_DIR) / "track-").string();
        for (const PictureCase* c : pictures) fs::remove(played.prefix + c->name + ".png");
        const fs::path player = root / "player";
        const std::string made = brivo_test::MakeTourPlayer(player, [superHero](Brivo::UserData& save) {
            save.setIntFlag(Varnel::UserDataHandling::IntValueFlag::PowerUp_SuperHero_Unlocked, superHero);
        });
        EXPECT_EQ(made, "");
        if (!made.empty()) return played;
        const std::string args = "--start-run --autopilot --fixed-dt " + std::string(kFrameTime) + " --seed " + std::to_string(seed) +
                                 " --frames " + std::to_string(frames) + " --content " + (root / "content").string();
        auto run = [&](const std::string& name, const std::string& mode, const std::string& environment) {
            const fs::path data = root / name;
            fs::copy(player, data, fs::copy_options::recursive);
            return std::async(std::launch::async, [=, this] {
                RunResult r = RunBrivo(mode + args + " --trace " + (root / (name + ".trace")).string() + " --data-dir " + data.string(),
                                       environment, BRIVO_TEST_HOST);
                return std::make_pair(std::move(r), ReadFile(root / (name + ".trace")));
            });
        };
        // Headless the moments are only named: the same frames must come to both.
        auto headless = run("headless", "--headless ", "BRIVO_TEST_MOMENTS=" + (root / "headless-").string());
        auto window = run("window", "", "BRIVO_TEST_MOMENTS=" + played.prefix + " " + display->environment());
        std::tie(played.headless, played.headlessTrace) = headless.get();
        std::tie(played.window, played.windowTrace) = window.get();
        return played;
    }

    // The two runs played the same track, and each picture shows what a player sees at its moment.
    void Check(const Played& played, const std::vector<const PictureCase*>& pictures) {
        ASSERT_EQ(played.headless.exitCode, 0) << played.headless.output;
        ASSERT_EQ(played.window.exitCode, 0) << played.window.output;
        const Trace headless = ParseTrace(played.headlessTrace), window = ParseTrace(played.windowTrace);
        ASSERT_TRUE(headless.error.empty()) << headless.error;
        ASSERT_TRUE(window.error.empty()) << window.error;
        ASSERT_FALSE(window.rows.empty()) << played.window.output;
        EXPECT_TRUE(window.hashMatches);
        if (played.windowTrace != played.headlessTrace) {
            std::size_t row = 0;
            while (row < std::min(headless.rows.size(), window.rows.size()) && headless.rows[row].z == window.rows[row].z &&
                   headless.rows[row].x == window.rows[row].x && headless.rows[row].y == window.rows[row].y)
                ++row;
            ADD_FAILURE() << "the window's track left the headless one at row " << row << " of " << window.rows.size() << " ("
                          << headless.rows.size() << " headless)";
        }
        for (const PictureCase* c : pictures) {
            SCOPED_TRACE(std::string(c->name) + ": " + c->sees);
            const fs::path file = played.prefix + c->name + ".png";
            ASSERT_NE(played.window.output.find("pictured " + file.string()), std::string::npos)
                << "the moment never came\n" << played.window.output;
            const Picture picture = Load(file);
            ASSERT_EQ(picture.width, 540) << file;
            ASSERT_EQ(picture.height, 960) << file;
            EXPECT_EQ(c->check(picture), "") << file;
        }
    }

    fs::path root;
};

std::vector<const PictureCase*> All(std::span<const PictureCase> cases) {
    std::vector<const PictureCase*> all;
    for (const PictureCase& c : cases) all.push_back(&c);
    return all;
}

TEST_F(TrackPictures, TheToursWindowRunPlaysTheHeadlessTrackAndShowsEachMoment) {
    const auto pictures = All(kTourPictures);
    const Played played = Play(brivo_test::kTourSeed, brivo_test::kTourFrames, false, pictures);
    Check(played, pictures);
}

TEST_F(TrackPictures, TheSuperHeroPadsFlightIsPicturedInTheSky) {
    const auto pictures = All(kSuperHeroPictures);
    const Played played = Play(kSuperHeroSeed, kSuperHeroFrames, true, pictures);
    Check(played, pictures);
}

}  // namespace
