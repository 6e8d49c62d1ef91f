// The menu's panels in a window on a virtual display, each opened by an input script's tap on the
// main panel's button for it and closed by its own: each is pictured once it has been open for
// a second (artefacts/menu-<panel>.png) and must cover or dim the main panel beneath.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
    Point open;        // on the main panel
    Point close;       // on the panel
};

const Panel kPanels[] = {
    {"MapPanel", {920, 420}, {90, 1840}},
    {"ShopPanel", {160, 170}, {80, 1840}},
    {"CoinExchangePanel", {675, 1810}, {940, 1470}},
    {"SkinPanel", {160, 420}, {90, 1820}},
    {"SettingPanel", {980, 1810}, {940, 1440}},
};

constexpr const char* kMenuPanels = "Brivo.MainPanelMediator Brivo.ToastPanelMediator";
constexpr long long kFirstTap = 150;  // start-up is done near frame 66
constexpr long long kOpenFor = 90;    // frames each panel is left open; it is pictured after 60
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
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const engine::Color32 p = a.pixels[i], q = b.pixels[i];
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 40) ++changed;
    }
    return a.pixels.empty() ? 0.0 : static_cast<double>(changed) / static_cast<double>(a.pixels.size());
}

class MenuPictures : public brivo_test::WithVirtualDisplay<::testing::Test> {};

TEST_F(MenuPictures, EachPanelTheMainPanelOpensIsPicturedOverTheMenu) {
    if (!display->ready()) GTEST_SKIP() << display->error();
    fs::create_directories(BRIVO_ARTEFACTS_DIR);
    const std::string prefix = (fs::path(BRIVO_ARTEFACTS_DIR) / "menu-").string();
    std::string script;
    long long frame = kFirstTap;
    for (const Panel& p : kPanels) {
        fs::remove(prefix + p.name + ".png");
        script += Tap(frame, p.open) + Tap(frame + kOpenFor, p.close);
        frame += kOpenFor + kBetween;
    }
    fs::remove(prefix + "MainPanel.png");
    const fs::path scriptFile = fs::temp_directory_path() / ("brivo-menu-pictures-" + std::to_string(::getpid()) + ".txt");
    const fs::path data = fs::temp_directory_path() / ("brivo-menu-pictures-" + std::to_string(::getpid()));
    fs::remove_all(data);
    std::ofstream(scriptFile) << script;
    const RunResult run = RunBrivo("--seed 7 --frames " + std::to_string(frame) + " --input " + scriptFile.string() +
                                       " --data-dir " + data.string(),
                                   "BRIVO_TEST_MENU_RUN=1 BRIVO_TEST_MENU_SHOTS=" + prefix + " " + display->environment(),
                                   BRIVO_TEST_HOST);
    fs::remove_all(data);
    fs::remove(scriptFile);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::string error;
    const engine::DecodedImage menu = Decode(prefix + "MainPanel.png", error);
    ASSERT_TRUE(error.empty()) << error << "\n" << run.output;
    ASSERT_EQ(menu.width, kWindowWidth);
    ASSERT_EQ(menu.height, kWindowHeight);
    long long opened = kFirstTap;
    for (const Panel& p : kPanels) {
        SCOPED_TRACE(p.name);
        // The script's tap opened it and its close button brought the menu back alone.
        const long long open = brivo_test::PanelOpenAt(run.output, std::string("Brivo.") + p.name + "Mediator", opened);
        EXPECT_GE(open, opened) << run.output;
        EXPECT_LT(open, opened + 20) << run.output;
        const long long closed = brivo_test::PanelsAt(run.output, kMenuPanels, opened + kOpenFor);
        EXPECT_GE(closed, opened + kOpenFor) << run.output;
        EXPECT_LT(closed, opened + kOpenFor + kBetween) << run.output;
        opened += kOpenFor + kBetween;
        const std::string file = prefix + p.name + ".png";
        EXPECT_NE(run.output.find("picture " + file), std::string::npos) << run.output;
        error.clear();
        const engine::DecodedImage image = Decode(file, error);
        if (!error.empty()) {
            ADD_FAILURE() << error;
            continue;
        }
        ASSERT_EQ(image.width, kWindowWidth);
        ASSERT_EQ(image.height, kWindowHeight);
        // A panel covers the menu or dims it: most of the picture is not the menu's.
        EXPECT_GT(Changed(image, menu), 0.5);
    }
}

}  // namespace
