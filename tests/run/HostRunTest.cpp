// Whole-game runs on the store channel: `--host SCENARIO` plays the phone's host app from a
// scenario, and the game's log keeps every call the game made to it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run/GameRun.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::ReadFile;
using brivo_test::RunBrivo;

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("brivo-hostrun-" + std::to_string(::getpid()) + "-" + name);
}

fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = Scratch(name);
    std::ofstream(path) << text;
    return path;
}

// The fake host's lines of the game's log, without their prefix: "call FRAME TARGET.METHOD [...]"
// and "FRAME send MESSAGE TEXT".
std::vector<std::string> HostLines(const fs::path& dataDir) {
    std::vector<std::string> lines;
    std::istringstream log(ReadFile(dataDir / "brivo.log"));
    const std::string mark = "[FakeHost] ";
    for (std::string line; std::getline(log, line);)
        if (const auto at = line.find(mark); at != std::string::npos) lines.push_back(line.substr(at + mark.size()));
    return lines;
}

// Frames of the lines that, without their frame, start with `what` ("call TARGET.METHOD" or
// "send MESSAGE"), in order.
std::vector<long> FramesOf(const std::vector<std::string>& lines, const std::string& what) {
    std::vector<long> frames;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::string first, second;
        words >> first >> second;
        std::string rest;
        std::getline(words, rest);
        if (first == "call" && ("call " + rest.substr(1)).rfind(what, 0) == 0) frames.push_back(std::stol(second));
        if (second == "send" && ("send " + rest.substr(1)).rfind(what, 0) == 0) frames.push_back(std::stol(first));
    }
    return frames;
}

std::vector<std::string> CallsOf(const std::vector<std::string>& lines, const std::string& targetMethod) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        if (l.rfind("call ", 0) != 0) continue;
        const auto space = l.find(' ', 5);
        if (l.compare(space + 1, targetMethod.size() + 1, targetMethod + " ") == 0) out.push_back(l.substr(space + 1));
    }
    return out;
}

std::string Paid(const std::string& product, const std::string& order, const char* extra = R"("code":null,"msg":null)") {
    return R"({"state":true,"productId":")" + product + R"(","cpOrderId":")" + order + R"(",)" + extra + "}";
}

TEST(HostRun, BadScenarioStopsTheGameBeforeItTouchesTheDataFolder) {
    const fs::path dataDir = Scratch("bad-data");
    fs::remove_all(dataDir);
    const fs::path bad = Write("bad.scn", "# fine\nat 3 OnLoginSuc {}\nat soon OnPaySuc {}\n");
    const struct {
        std::string scenario;
        std::string message;
    } cases[] = {
        {bad.string(), "host scenario " + bad.string() + " line 3: frame must be a whole number from 1, not 'soon'"},
        {(dataDir / "missing.scn").string(), "host scenario " + (dataDir / "missing.scn").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        const auto r = RunBrivo("--headless --frames 5 --data-dir " + dataDir.string() + " --host " + c.scenario);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find("brivo: " + c.message), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(dataDir)) << "nothing is written for a refused scenario";
    }
    fs::remove(bad);
}

// Orders the host reports at start-up, before and after the archive exists, each one twice, among
// texts that cannot be read; the first login answer cannot be read either.
TEST(HostRun, PaidOrdersAreDeliveredOnceAndConsumedOnlyAfterDelivery) {
    const fs::path dataDir = Scratch("purchase-data");
    fs::remove_all(dataDir);
    const std::string scenario =
        "on login#1 OnLoginSuc not json\n"
        "on login#2 OnLoginSuc {\"userId\":\"u-1\",\"username\":\"Ann\",\"token\":null}\n"
        "return getDeviceInfo {\"gaid\":\"gaid-run\"}\n"
        "on reqRemoteConfig OnRemoteResult {}\n"
        "at 5 OnPaySuc " + Paid("brivo_diamond_60", "order-early") + "\n"
        "on reqRemoteConfig +60 OnPaySuc " + Paid("brivo_diamond_330", "order-1") + "\n"
        "on reqRemoteConfig +70 OnPaySuc {\"state\":tru\n"
        "on reqRemoteConfig +71 OnPaySuc {\"state\":true,\"x\":" + std::string(200, '[') + std::string(200, ']') + "}\n"
        "on reqRemoteConfig +72 OnPaySuc {\"state\":true,\"productId\":\"brivo_diamond_330\",\"cpOrderId\":1e999}\n"
        "on reqRemoteConfig +73 OnPaySuc {\"state\":true,\"productId\":{\"id\":\"brivo_diamond_330\"}}\n"
        "on reqRemoteConfig +80 OnPaySuc " + Paid("brivo_diamond_330", "order-1") + "\n"
        "on reqRemoteConfig +90 OnPaySuc " + Paid("brivo_diamond_60", "order-early", R"("code":"0","msg":"ok")") + "\n"
        "on reqRemoteConfig +100 OnPaySuc {\"state\":false,\"productId\":\"brivo_diamond_760\",\"cpOrderId\":\"order-2\","
        "\"code\":\"1\",\"msg\":\"user canceled\"}\n";
    const fs::path file = Write("purchase.scn", scenario);
    const auto r = RunBrivo("--headless --frames 330 --data-dir " + dataDir.string() + " --host " + file.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scenario messages never sent"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("; 0 scenario messages never sent"), std::string::npos) << "the run ends too early:\n" << r.output;

    const auto lines = HostLines(dataDir);
    const auto refused = FramesOf(lines, "send OnLoginSuc not json");
    const auto logins = FramesOf(lines, "call activity.login");
    ASSERT_EQ(refused.size(), 1u) << ReadFile(dataDir / "brivo.log");
    ASSERT_EQ(logins.size(), 2u) << "one failed login, one retry";
    EXPECT_NEAR(logins[1] - refused[0], 180, 1) << "a failed login is asked again after 3 s (60 frames a second)";

    EXPECT_EQ(CallsOf(lines, "activity.consumePurchase"),
              (std::vector<std::string>{R"(activity.consumePurchase ["order-early"])", R"(activity.consumePurchase ["order-1"])",
                                        R"(activity.consumePurchase ["order-1"])",
                                        R"(activity.consumePurchase ["order-early"])"}))
        << "paid orders are consumed, the cancelled one is not";

    const std::string log = ReadFile(dataDir / "brivo.log");
    for (const char* line : {"订单已发货，忽略：order-1", "订单已发货，忽略：order-early"}) EXPECT_NE(log.find(line), std::string::npos) << line;
    std::size_t dropped = 0;
    for (auto at = log.find("host message dropped: OnPaySuc"); at != std::string::npos;
         at = log.find("host message dropped: OnPaySuc", at + 1))
        ++dropped;
    EXPECT_EQ(dropped, 4u) << "each unreadable payment text is logged and dropped";

    const std::string archive = ReadFile(dataDir / "__morvane.archive.gaid-run.bin");
    EXPECT_NE(archive.find(R"("Diamond":390,)"), std::string::npos) << "60 + 330, each once: " << archive.substr(0, 600);
    EXPECT_NE(archive.find(R"("AcceptedIAPOrders":["order-early","order-1"])"), std::string::npos) << archive.substr(0, 600);
    EXPECT_NE(archive.find(R"("UnShippingIAP":[])"), std::string::npos);
    fs::remove_all(dataDir);
    fs::remove(file);
}

// The character runs into an obstacle; the revive offer's video choice is pressed all along (a tap
// on its button, 280 units below the middle of the screen, every half second), and the host rewards
// the video soon or too late.
TEST(HostRun, RewardedVideoRevivesOnceAndALateRewardNothing) {
    const char* common =
        "on login OnLoginSuc {\"userId\":\"u-1\",\"username\":\"Ann\",\"token\":\"t\"}\n"
        "return getDeviceInfo {\"gaid\":\"gaid-ad\"}\n"
        "on reqRemoteConfig OnRemoteResult {}\n"
        "return isRewardFlag true\n"
        "on showRewardAd +1 OnAdResult {\"adType\":\"reward\",\"eventType\":\"onAdShow\",\"adId\":\"RevivePanel\"}\n";
    std::string taps = "screen 1080 1920\n";
    for (int frame = 300; frame < 1110; frame += 30) taps += "frame " + std::to_string(frame) + " touch 5 tap 540 680\n";
    const fs::path input = Write("taps.txt", taps);
    const struct {
        const char* name;
        int rewardAfter;
        bool revived;
    } cases[] = {{"reward in time", 2, true}, {"reward after the countdown", 180, false}};
    // Both runs at once: each is a long one.
    std::vector<std::future<brivo_test::RunResult>> runs;
    for (const auto& c : cases) {
        const fs::path dataDir = Scratch(std::string("ad-data-") + std::to_string(c.rewardAfter));
        fs::remove_all(dataDir);
        const std::string reward = std::to_string(c.rewardAfter);
        const std::string close = std::to_string(c.rewardAfter + 1);
        const fs::path file = Write("ad-" + reward + ".scn",
                                    std::string(common) + "on showRewardAd +" + reward +
                                        " OnAdResult {\"adType\":\"reward\",\"eventType\":\"onAdReward\",\"adId\":\"RevivePanel\"}\n"
                                        "on showRewardAd +" + close +
                                        " OnAdResult {\"adType\":\"reward\",\"eventType\":\"onAdClose\",\"adId\":\"RevivePanel\"}\n");
        const std::string args = "--headless --start-run --frames 1110 --data-dir " + dataDir.string() + " --input " +
                                 input.string() + " --host " + file.string();
        runs.push_back(std::async(std::launch::async, [args] { return RunBrivo(args); }));
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto r = runs[i].get();
        const fs::path dataDir = Scratch(std::string("ad-data-") + std::to_string(c.rewardAfter));
        fs::remove(Scratch("ad-" + std::to_string(c.rewardAfter) + ".scn"));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto lines = HostLines(dataDir);
        const auto shown = CallsOf(lines, "AdBridge.showRewardAd");
        ASSERT_FALSE(shown.empty()) << "no revive offer was pressed:\n" << r.output;
        EXPECT_EQ(shown.front(), R"(AdBridge.showRewardAd ["RevivePanel"])");
        const std::string log = ReadFile(dataDir / "brivo.log");
        if (c.revived) {
            EXPECT_EQ(shown.size(), 1u) << "one press, one video, one revive";
            EXPECT_NE(r.output.find("run ended by quit"), std::string::npos) << r.output;
            EXPECT_EQ(log.find("no revive"), std::string::npos);
        } else {
            EXPECT_NE(r.output.find("run ended by death"), std::string::npos) << r.output;
            EXPECT_NE(log.find("RevivePanel: video reward after the offer closed, no revive"), std::string::npos);
        }
        fs::remove_all(dataDir);
    }
    fs::remove(input);
}

}  // namespace
