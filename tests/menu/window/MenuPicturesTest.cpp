// The menu's panels in windows on a virtual display, each opened by an input script's tap (on the
// main panel's button for it, or on the developer scene's list) and closed by its own button:
// each is pictured once it has been open for a second (artefacts/menu-<panel>.png).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tests/menu/HostOutput.h"
#include "tests/run/GameRun.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::ReadFile;
using brivo_test::RunBrivo;
using brivo_test::RunResult;

// The window is half the 1080 x 1920 design; script taps are window pixels, origin bottom-left.
constexpr int kWindowWidth = 540, kWindowHeight = 960;
constexpr float kScale = 0.5f;

struct Point {
    int x, y;  // design units
};

struct Panel {
    const char* name;  // the mediator without namespace and "Mediator"
    Point open;        // where the tap that opens it goes
    Point close;       // its close button; {0, 0} for the last panel, left open
};

// The main panel's buttons and each panel's way back.
const Panel kMenuTour[] = {
    {"MapPanel", {920, 420}, {90, 1840}},
    {"ShopPanel", {160, 170}, {80, 1840}},
    {"CoinExchangePanel", {675, 1810}, {940, 1470}},
    {"SkinPanel", {160, 420}, {90, 1820}},
    {"SettingPanel", {980, 1810}, {940, 1440}},
};
// The developer scene's list opens the panels the menu does not reach; the network error notice
// has no close button.
const Panel kDeveloperTour[] = {
    {"SignInPanel", {285, 315}, {970, 1570}},
    {"OnlineRewardPanel", {285, 190}, {970, 1590}},
    {"NetworkErrorPanel", {795, 1690}, {0, 0}},
};

constexpr long long kFirstTap = 150;  // the menu's start-up is done near frame 66
constexpr long long kPicturedAfter = 60;  // frames a panel has shown when the test host pictures it
// Frames each panel is left open: a window's package loads take frames of their own before it shows.
constexpr long long kOpenFor = kPicturedAfter + 40;
constexpr long long kBetween = 40;    // frames between a close and the next open

std::string Tap(long long frame, Point p) {
    return "frame " + std::to_string(frame) + " touch 0 tap " + std::to_string(static_cast<int>(p.x * kScale)) + " " +
           std::to_string(static_cast<int>(p.y * kScale)) + "\n";
}

engine::DecodedImage Decode(const std::string& file, std::string& error) {
    const std::string bytes = ReadFile(file);
    try {
        return engine::Texture2D::Decode(std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return {};
    }
}

// The share of pixels that differ clearly between two pictures of one size.
double Changed(const engine::DecodedImage& a, const engine::DecodedImage& b) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        const engine::Color32 p = a.pixels[i], q = b.pixels[i];
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 40) ++changed;
    }
    return a.pixels.empty() ? 0.0 : static_cast<double>(changed) / static_cast<double>(a.pixels.size());
}

class PanelPictures : public brivo_test::WithVirtualDisplay<::testing::Test> {
protected:
    // One window run of the tour: each panel is opened by its tap, left open kOpenFor frames and
    // closed; checks that the tap opened it and the close brought `backdrop` (the open panels
    // before the tour) back, and returns its picture (empty when there is none, with a failure).
    std::vector<engine::DecodedImage> Tour(const std::string& args, std::span<const Panel> tour, const std::string& backdrop) {
        fs::create_directories(BRIVO_ARTEFACTS_DIR);
        std::string script;
        long long frame = kFirstTap;
        for (const Panel& p : tour) {
            fs::remove(prefix + p.name + ".png");
            script += Tap(frame, p.open);
            if (p.close.x > 0) script += Tap(frame + kOpenFor, p.close);
            frame += kOpenFor + kBetween;
        }
        const std::string name = "brivo-menu-pictures-" + std::to_string(::getpid());
        const fs::path scriptFile = fs::temp_directory_path() / (name + ".txt");
        const fs::path data = fs::temp_directory_path() / name;
        fs::remove_all(data);
        std::ofstream(scriptFile) << script;
        run = RunBrivo("--seed 7 --frames " + std::to_string(frame) + " --input " + scriptFile.string() + " --data-dir " +
                           data.string() + " " + args,
                       "BRIVO_TEST_MENU_RUN=1 BRIVO_TEST_MENU_SHOTS=" + prefix + " " + display->environment(), BRIVO_TEST_HOST);
        fs::remove_all(data);
        fs::remove(scriptFile);
        EXPECT_EQ(run.exitCode, 0) << run.output;

        std::vector<engine::DecodedImage> images;
        long long opened = kFirstTap;
        for (const Panel& p : tour) {
            SCOPED_TRACE(p.name);
            const long long open = brivo_test::PanelOpenAt(run.output, std::string("Brivo.") + p.name + "Mediator", opened);
            EXPECT_GE(open, opened) << run.output;
            EXPECT_LT(open, opened + kOpenFor - kPicturedAfter) << "the tap opened it in time to be pictured: " << run.output;
            if (p.close.x > 0) {
                const long long closed = brivo_test::PanelsAt(run.output, backdrop, opened + kOpenFor);
                EXPECT_GE(closed, opened + kOpenFor) << run.output;
                EXPECT_LT(closed, opened + kOpenFor + kBetween) << "its close button closed it: " << run.output;
            }
            opened += kOpenFor + kBetween;
            images.push_back(Picture(p.name));
        }
        return images;
    }

    engine::DecodedImage Picture(const std::string& panel) {
        const std::string file = prefix + panel + ".png";
        EXPECT_NE(run.output.find("picture " + file), std::string::npos) << run.output;
        std::string error;
        engine::DecodedImage image = Decode(file, error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(image.width, kWindowWidth);
        EXPECT_EQ(image.height, kWindowHeight);
        return image;
    }

    const std::string prefix = (fs::path(BRIVO_ARTEFACTS_DIR) / "menu-").string();
    RunResult run;
};

TEST_F(PanelPictures, EachPanelTheMainPanelOpensIsPicturedOverTheMenu) {
    if (!display->ready()) GTEST_SKIP() << display->error();
    fs::remove(prefix + "MainPanel.png");
    const std::vector<engine::DecodedImage> images = Tour("", kMenuTour, "Brivo.MainPanelMediator Brivo.ToastPanelMediator");
    const engine::DecodedImage menu = Picture("MainPanel");
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(kMenuTour[i].name);
        // A panel covers the menu or dims it: most of the picture is not the menu's.
        EXPECT_GT(Changed(images[i], menu), 0.5);
    }
}

TEST_F(PanelPictures, TheDeveloperScenePicturesThePanelsTheMenuDoesNotOpen) {
    if (!display->ready()) GTEST_SKIP() << display->error();
    const std::vector<engine::DecodedImage> images = Tour("--dev-panels", kDeveloperTour, "(none)");
    // Each picture is of its own panel, not of the list behind them all.
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j) {
            SCOPED_TRACE(std::string(kDeveloperTour[i].name) + " and " + kDeveloperTour[j].name);
            EXPECT_GT(Changed(images[i], images[j]), 0.1);
        }
}

}  // namespace
