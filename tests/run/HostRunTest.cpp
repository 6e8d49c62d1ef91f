// Whole-game runs on the store channel: `--host SCENARIO` plays the phone's host app from a
// scenario, and the game's log keeps every call the game made to it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run/GameRun.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::MetaArchive;
using brivo_test::ReadFile;
using brivo_test::RunBrivo;

// The same name gives the same path within one process, so a later loop can rebuild the path of a
// file or folder without storing it. Tests must therefore use different names for runs that
// overlap.
fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("brivo-hostrun-" + std::to_string(::getpid()) + "-" + name);
}

// Replaces a file of the same name. The stream is a temporary that closes with its statement, so
// the text is on disk before a game is started on it; the caller removes the file.
fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = Scratch(name);
    std::ofstream(path) << text;
    return path;
}

// The fake host's lines of the game's log, without their prefix: "call FRAME TARGET.METHOD [...]"
// and "FRAME send MESSAGE TEXT".
std::vector<std::string> HostLines(const fs::path& dataDir) {
    std::vector<std::string> lines;
    // A missing log reads as empty text, so the result is then an empty list and the caller's
    // count fails.
    std::istringstream log(ReadFile(dataDir / "brivo.log"));
    const std::string mark = "[FakeHost] ";
    for (std::string line; std::getline(log, line);)
        if (const auto at = line.find(mark); at != std::string::npos) lines.push_back(line.substr(at + mark.size()));
    return lines;
}

// Frames of the lines that, without their frame, start with `what` ("call TARGET.METHOD" or
// "send MESSAGE"), in order.
std::vector<long> FramesOf(const std::vector<std::string>& lines, const std::string& what) {
    // The two kinds of line hold the frame in different places, so both leading words are read
    // before the kind is known. The match is by prefix: "call activity.login" would also find a
    // longer method name that begins the same way.
    std::vector<long> frames;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::string first, second;
        words >> first >> second;
        std::string rest;
        std::getline(words, rest);
        // "call 12 activity.login []" splits into "call", "12" and " activity.login []". Dropping
        // the space and putting "call " in front gives the form `what` is written in, and 12 is
        // the frame.
        if (first == "call" && ("call " + rest.substr(1)).rfind(what, 0) == 0) frames.push_back(std::stol(second));
        // Here the frame comes first: "12 send OnLoginSuc not json" is compared as "send
        // OnLoginSuc not json", so `what` may include the start of the message text.
        if (second == "send" && ("send " + rest.substr(1)).rfind(what, 0) == 0) frames.push_back(std::stol(first));
    }
    return frames;
}

// Returns the calls with their arguments but without the frame, so that they can be compared with
// fixed texts whatever frame they fell in.
std::vector<std::string> CallsOf(const std::vector<std::string>& lines, const std::string& targetMethod) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        if (l.rfind("call ", 0) != 0) continue;
        // Position 5 is just after "call ", so this finds the space that ends the frame number.
        const auto space = l.find(' ', 5);
        // The space after the name is part of the comparison, so unlike FramesOf this does not
        // accept a longer method name.
        if (l.compare(space + 1, targetMethod.size() + 1, targetMethod + " ") == 0) out.push_back(l.substr(space + 1));
    }
    return out;
}

// Builds the payment message of a paid order. The texts go into the JSON as they are, without
// escaping, and `extra` is a list of members without braces, which lets a test report the same
// order with other details.
std::string Paid(const std::string& product, const std::string& order, const char* extra = R"("code":null,"msg":null)") {
    return R"({"state":true,"productId":")" + product + R"(","cpOrderId":")" + order + R"(",)" + extra + "}";
}

TEST(HostRun, BadScenarioStopsTheGameBeforeItTouchesTheDataFolder) {
    const fs::path dataDir = Scratch("bad-data");
    // A folder left over from an earlier process with the same id would make the check that
    // nothing was written fail.
    fs::remove_all(dataDir);
    const fs::path bad = Write("bad.scn", "# fine\nat 3 OnLoginSuc {}\nat soon OnPaySuc {}\n");
    const struct {
        std::string scenario;
        std::string message;
    } cases[] = {
        {bad.string(), "host scenario " + bad.string() + " line 3: frame must be a whole number from 1 to 1000000000, not 'soon'"},
        {(dataDir / "missing.scn").string(), "host scenario " + (dataDir / "missing.scn").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        const auto r = RunBrivo("--headless --frames 5 --data-dir " + dataDir.string() + " --host " + c.scenario);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find("brivo: " + c.message), std::string::npos) << r.output;
        // The second scenario path lies inside this folder, which must not be created by the
        // attempt to open it either.
        EXPECT_FALSE(fs::exists(dataDir)) << "nothing is written for a refused scenario";
    }
    fs::remove(bad);
}

// Orders the host reports at start-up, before and after the archive exists, each one twice, among
// texts that cannot be read; the first login answer cannot be read either.
TEST(HostRun, PaidOrdersAreDeliveredOnceAndConsumedOnlyAfterDelivery) {
    const fs::path dataDir = Scratch("purchase-data");
    fs::remove_all(dataDir);
    // Two good orders, order-early for 60 and order-1 for 330, are both reported twice. Four
    // unreadable texts stand between them: cut-off JSON, 200 nested arrays, a number too large for
    // a double, and an object as product id. Last comes an order the user cancelled.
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
    // The frames have to cover the failed login, the 180 frames until the retry, and then the
    // message sent 100 frames after the configuration request.
    const auto r = RunBrivo("--headless --frames 330 --data-dir " + dataDir.string() + " --host " + file.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scenario messages never sent"), std::string::npos) << r.output;
    // Proves that the whole scenario was played. Without it, an order that was never sent would
    // look like one that was correctly left alone.
    EXPECT_NE(r.output.find("; 0 scenario messages never sent"), std::string::npos) << "the run ends too early:\n" << r.output;

    const auto lines = HostLines(dataDir);
    // The refused answer is looked up with its text, so the good answer sent later under the same
    // message name is not counted.
    const auto refused = FramesOf(lines, "send OnLoginSuc not json");
    const auto logins = FramesOf(lines, "call activity.login");
    // Both counts are asserted, not just expected, because the next check indexes into the lists.
    ASSERT_EQ(refused.size(), 1u) << ReadFile(dataDir / "brivo.log");
    ASSERT_EQ(logins.size(), 2u) << "one failed login, one retry";
    EXPECT_NEAR(logins[1] - refused[0], 180, 1) << "a failed login is asked again after 3 s (60 frames a second)";

    // Four calls for two orders: a repeated order is consumed again, since the host still reports
    // it, though its diamonds are not paid out again. The list is in order, so early, 1, 1, early
    // follows the four reports.
    EXPECT_EQ(CallsOf(lines, "activity.consumePurchase"),
              (std::vector<std::string>{R"(activity.consumePurchase ["order-early"])", R"(activity.consumePurchase ["order-1"])",
                                        R"(activity.consumePurchase ["order-1"])",
                                        R"(activity.consumePurchase ["order-early"])"}))
        << "paid orders are consumed, the cancelled one is not";

    const std::string log = ReadFile(dataDir / "brivo.log");
    // These lines say that the order was already delivered and is ignored; they show that the
    // repeats were recognised.
    for (const char* line : {"订单已发货，忽略：order-1", "订单已发货，忽略：order-early"}) EXPECT_NE(log.find(line), std::string::npos) << line;
    std::size_t dropped = 0;
    for (auto at = log.find("host message dropped: OnPaySuc"); at != std::string::npos;
         at = log.find("host message dropped: OnPaySuc", at + 1))
        ++dropped;
    EXPECT_EQ(dropped, 4u) << "each unreadable payment text is logged and dropped";

    // The file name carries the device id that the scenario returned from getDeviceInfo.
    const std::string archive = ReadFile(dataDir / "__morvane.archive.gaid-run.bin");
    // The comma closes the number, so 3900 would not match. A second delivery of order-1 would
    // give 720.
    EXPECT_NE(archive.find(R"("Diamond":390,)"), std::string::npos) << "60 + 330, each once: " << archive.substr(0, 600);
    // order-early stands first although the archive did not exist yet when it was reported: it was
    // kept and delivered once there was an archive to record it in.
    EXPECT_NE(archive.find(R"("AcceptedIAPOrders":["order-early","order-1"])"), std::string::npos) << archive.substr(0, 600);
    // An order still waiting here would be one that was accepted but not delivered.
    EXPECT_NE(archive.find(R"("UnShippingIAP":[])"), std::string::npos);
    fs::remove_all(dataDir);
    fs::remove(file);
}

// The character runs into an obstacle; the revive offer's video choice is pressed all along (a tap
// on its button, 280 units below the middle of the screen, every half second), and the host rewards
// the video soon or too late.
TEST(HostRun, RewardedVideoRevivesOnceAndALateRewardNothing) {
    // Shared by both cases: the login, the device id and the advert's showing are the same, so the
    // frame of the reward is what makes the difference.
    const char* common =
        "on login OnLoginSuc {\"userId\":\"u-1\",\"username\":\"Ann\",\"token\":\"t\"}\n"
        "return getDeviceInfo {\"gaid\":\"gaid-ad\"}\n"
        "on reqRemoteConfig OnRemoteResult {}\n"
        "return isRewardFlag true\n"
        "on showRewardAd +1 OnAdResult {\"adType\":\"reward\",\"eventType\":\"onAdShow\",\"adId\":\"RevivePanel\"}\n";
    // One lane change puts the character in the way of an obstacle early in the run (seed 7).
    std::string taps = "screen 1080 1920\nframe 300 key right tap\n";
    // The y of 680 is the screen's middle, 960, less 280. Taps fall every 30 frames from 330 to
    // 1470, so the test need not know in which frame the offer opens.
    for (int frame = 330; frame < 1500; frame += 30) taps += "frame " + std::to_string(frame) + " touch 5 tap 540 680\n";
    const fs::path input = Write("taps.txt", taps);
    const struct {
        const char* name;
        int rewardAfter;
        // At 60 frames a second a delay of 2 frames is well within the offer's countdown, and 180
        // frames are 3 seconds, by which time the offer has closed.
        bool revived;
    } cases[] = {{"reward in time", 2, true}, {"reward after the countdown", 180, false}};
    // Both runs at once: each is a long one.
    std::vector<std::future<brivo_test::RunResult>> runs;
    // The delay is part of the folder and scenario names, "ad-data-2" and "ad-data-180" for
    // instance, because the two games run at the same time and must not share files.
    for (const auto& c : cases) {
        const fs::path dataDir = Scratch(std::string("ad-data-") + std::to_string(c.rewardAfter));
        fs::remove_all(dataDir);
        const std::string reward = std::to_string(c.rewardAfter);
        // The close event follows one frame after the reward, so the reward is never the last
        // event of a video.
        const std::string close = std::to_string(c.rewardAfter + 1);
        const fs::path file = Write("ad-" + reward + ".scn",
                                    std::string(common) + "on showRewardAd +" + reward +
                                        " OnAdResult {\"adType\":\"reward\",\"eventType\":\"onAdReward\",\"adId\":\"RevivePanel\"}\n"
                                        "on showRewardAd +" + close +
                                        " OnAdResult {\"adType\":\"reward\",\"eventType\":\"onAdClose\",\"adId\":\"RevivePanel\"}\n");
        const std::string args = "--headless --start-run --seed 7 --frames 1500 --data-dir " + dataDir.string() + " --input " +
                                 input.string() + " --host " + file.string();
        // Past the first run, whose tutorial prompts would hold the steered run.
        runs.push_back(std::async(std::launch::async, [args] { return RunBrivo(args, brivo_test::kPastFirstRun, BRIVO_TEST_HOST); }));
    }
    // Results are collected in the order of the cases, whichever game ends first. If an assertion
    // leaves the test early, the destructor of the other future still waits for its game.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        // get() waits for the game to end and can be called once per future; the files are read
        // and removed after that.
        const auto r = runs[i].get();
        const fs::path dataDir = Scratch(std::string("ad-data-") + std::to_string(c.rewardAfter));
        fs::remove(Scratch("ad-" + std::to_string(c.rewardAfter) + ".scn"));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto lines = HostLines(dataDir);
        const auto shown = CallsOf(lines, "AdBridge.showRewardAd");
        // Checked before front(), which needs a call to be there; an empty list means that the
        // taps never met the offer.
        ASSERT_FALSE(shown.empty()) << "no revive offer was pressed:\n" << r.output;
        EXPECT_EQ(shown.front(), R"(AdBridge.showRewardAd ["RevivePanel"])");
        const std::string log = ReadFile(dataDir / "brivo.log");
        if (c.revived) {
            // The taps go on after the revive, so a second press would show up here as a second
            // call.
            EXPECT_EQ(shown.size(), 1u) << "one press, one video, one revive";
            // Ending by quit means that the character was still running when the frames were used
            // up, so the revive did take effect.
            EXPECT_NE(r.output.find("run ended by quit"), std::string::npos) << r.output;
            EXPECT_EQ(log.find("no revive"), std::string::npos);
        } else {
            // The reward did arrive, but after the offer had closed: the run has to stay ended,
            // and the log has to say why the video earned nothing.
            EXPECT_NE(r.output.find("run ended by death"), std::string::npos) << r.output;
            EXPECT_NE(log.find("RevivePanel: video reward after the offer closed, no revive"), std::string::npos);
        }
        fs::remove_all(dataDir);
    }
    fs::remove(input);
}

// Counts occurrences, several on one line included. The search resumes one character on, so
// overlapping matches count as well.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A login that succeeds at once with the device id `gaid`, and the remote configuration answered.
std::string LoggedIn(const std::string& gaid) {
    return "on login OnLoginSuc {\"userId\":\"u-1\",\"username\":\"Ann\",\"token\":\"t\"}\n"
           "return getDeviceInfo {\"gaid\":\"" + gaid + "\"}\n"
           "on reqRemoteConfig OnRemoteResult {}\n";
}

// Hostile hosts: each scenario plays one or two starts on one data folder (the host reports the
// same at each start, as a store does with what it was not told to consume); the game must finish
// its start-up, keep what was paid once, and never read freed memory.
TEST(HostRun, HostileHostsNeitherStopTheStartUpNorLoseOrRepeatPurchases) {
    // One scenario with what must be true afterwards. The defaults describe a plain start: one
    // start, 420 frames, one login call, nothing consumed and nothing special logged.
    struct Case {
        const char* name;
        std::string scenario;
        int starts = 1;
        int frames = 420;
        // Optional, so that 0 diamonds can be demanded: an empty value skips the archive checks,
        // while 0 requires an archive that holds none.
        std::optional<int> diamonds;           // after the last start
        std::vector<std::string> consumed;     // order ids, over all starts
        // Lower bounds, not exact counts, so a message may be logged more often than stated.
        std::vector<std::pair<std::string, std::size_t>> logged;  // texts of the last start's log, at least how often
        std::size_t logins = 1;                // login calls of the last start
    };
    // In the first case only order-real names a product that is sold, so two starts give 330 once
    // but consume it twice. In the second the missing order id is replaced by one made from the
    // product: of four reports over two starts the first pays 60, and both reports of the second
    // start are ignored, hence the 2.
    const Case cases[] = {
        {"products the catalogue does not sell, then a real order",
         LoggedIn("gaid-unknown") +
             "at 5 OnPaySuc " + Paid("brivo_diamond_999", "order-u0") + "\n"
             "on reqRemoteConfig +60 OnPaySuc " + Paid("brivo_diamond_999", "order-u1") + "\n"
             "on reqRemoteConfig +61 OnPaySuc {\"state\":true,\"productId\":330,\"cpOrderId\":\"order-u2\"}\n"
             "on reqRemoteConfig +62 OnPaySuc " + Paid("BRIVO_DIAMOND_330", "order-u3") + "\n"
             "on reqRemoteConfig +63 OnPaySuc " + Paid("brivo_diamond_330 ", "order-u4") + "\n"
             "on reqRemoteConfig +64 OnPaySuc {\"state\":true,\"cpOrderId\":\"order-u5\"}\n"
             "on reqRemoteConfig +65 OnPaySuc " + Paid("brivo_diamond_330", "order-real") + "\n",
         2, 420, 330, {"order-real", "order-real"},
         {{"订单不予受理：brivo_diamond_999 order-u0", 1}, {"订单不予受理：brivo_diamond_999 order-u1", 1},
          {"订单不予受理：330 order-u2", 1}, {"订单不予受理：BRIVO_DIAMOND_330 order-u3", 1},
          {"订单不予受理：brivo_diamond_330  order-u4", 1}, {"订单不予受理： order-u5", 1}}},
        {"a paid order without an order id, reported at every start",
         LoggedIn("gaid-noid") +
             "on reqRemoteConfig +60 OnPaySuc {\"state\":true,\"productId\":\"brivo_diamond_60\",\"code\":null,\"msg\":null}\n"
             "on reqRemoteConfig +70 OnPaySuc {\"state\":true,\"productId\":\"brivo_diamond_60\",\"cpOrderId\":null}\n",
         2, 420, 60, {}, {{"订单已发货，忽略：no-order-id:brivo_diamond_60", 2}}},
        {"login messages after start-up, readable or not",
         LoggedIn("gaid-late") +
             "on reqRemoteConfig +50 OnLoginSuc {\"userId\":\"u-2\",\"username\":\"Bob\",\"token\":\"t\"}\n"
             "on reqRemoteConfig +55 OnLoginSuc not json\n"
             "on reqRemoteConfig +60 OnLoginGoogleSuc {\"userId\":\"u-2\",\"username\":\"Bob\"}\n"
             "on reqRemoteConfig +65 OnLoginSuc {}\n",
         1, 420, 0, {}, {{"with no login asked for; dropped", 4}}},
        {"a login that is never answered",
         "on login#2 OnLoginSuc {\"userId\":\"u-1\",\"username\":\"Ann\",\"token\":\"t\"}\n"
         "return getDeviceInfo {\"gaid\":\"gaid-silent\"}\n"
         "on reqRemoteConfig OnRemoteResult {}\n",
         1, 1000, 0, {}, {{"Login: no answer from the channel after 10 s (attempt 1); asking again", 1}}, 2},
        {"every analytics call refused", LoggedIn("gaid-track") + "fail track\nfail trackUserSet\n", 1, 420, 0, {},
         {{"host call track failed", 1}}},
        {"one analytics call refused", LoggedIn("gaid-track1") + "fail track#3\n", 1, 420, 0, {},
         {{"host call track failed", 1}}},
    };
    // The cases run side by side, while the starts of one case follow each other on a single
    // thread, as the second needs the save of the first.
    std::vector<std::future<std::vector<brivo_test::RunResult>>> runs;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const fs::path dataDir = Scratch("hostile-" + std::to_string(i));
        fs::remove_all(dataDir);
        const fs::path file = Write("hostile-" + std::to_string(i) + ".scn", cases[i].scenario);
        const std::string args = "--headless --frames " + std::to_string(cases[i].frames) + " --data-dir " +
                                 dataDir.string() + " --host " + file.string();
        const int starts = cases[i].starts;
        // Everything is captured by value, because the variables of this loop pass are gone while
        // the thread still runs.
        runs.push_back(std::async(std::launch::async, [args, starts, dataDir] {
            std::vector<brivo_test::RunResult> results;
            for (int start = 0; start < starts; ++start) {
                // The log is moved aside before the next start, so brivo.log holds the last start
                // alone and its message counts are not mixed with earlier ones. After two starts
                // the first log is brivo.log.start1.
                if (start > 0) fs::rename(dataDir / "brivo.log", dataDir / ("brivo.log.start" + std::to_string(start)));
                results.push_back(RunBrivo(args));
            }
            return results;
        }));
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto results = runs[i].get();
        const fs::path dataDir = Scratch("hostile-" + std::to_string(i));
        std::vector<std::string> consumed;
        for (std::size_t start = 0; start < results.size(); ++start) {
            const auto& r = results[start];
            SCOPED_TRACE("start " + std::to_string(start + 1));
            EXPECT_EQ(r.exitCode, 0) << r.output;
            // The sanitizer puts its name in its report, so a memory error shows here in a build
            // that has it switched on.
            EXPECT_EQ(r.output.find("AddressSanitizer"), std::string::npos) << r.output;
            EXPECT_NE(r.output.find("brivo: start-up done in frame"), std::string::npos) << r.output;
            // Mirrors the renaming above: the last start's log kept its name, the earlier ones
            // carry their number, counted from 1.
            const fs::path log = start + 1 == results.size() ? dataDir / "brivo.log"
                                                             : dataDir / ("brivo.log.start" + std::to_string(start + 1));
            // The searched text is 27 characters long, and the 2 taken off at the end are the
            // closing quote and bracket, so `activity.consumePurchase ["order-real"]` yields
            // order-real.
            std::istringstream lines(ReadFile(log));
            for (std::string line; std::getline(lines, line);)
                if (const auto at = line.find("activity.consumePurchase [\""); at != std::string::npos)
                    consumed.push_back(line.substr(at + 27, line.size() - at - 27 - 2));
        }
        // Compared exactly and in order over all starts, so consuming a refused order fails here
        // just as missing a paid one does.
        EXPECT_EQ(consumed, c.consumed);
        const std::string log = ReadFile(dataDir / "brivo.log");
        for (const auto& [text, times] : c.logged) EXPECT_GE(Count(log, text), times) << text;
        // The archive is read in the initialiser, but the condition is whether the case names an
        // amount of diamonds.
        if (const auto archive = MetaArchive(dataDir); c.diamonds) {
            EXPECT_TRUE(archive.is_object());
            // Indexing a JSON value that is not an object by name throws, which would end the test
            // without showing the other results.
            if (archive.is_object()) {
                EXPECT_EQ(archive["Diamond"], *c.diamonds) << archive.dump().substr(0, 600);
                // An order the game cannot deliver must not stay in this list, where it would be
                // pending again at the next start.
                EXPECT_EQ(archive["UnShippingIAP"], nlohmann::json::array()) << "nothing blocks the pending list";
            }
        }
        const auto logins = FramesOf(HostLines(dataDir), "call activity.login");
        EXPECT_EQ(logins.size(), c.logins);
        // The size is tested again because the expectation above does not stop the test, and a
        // shorter list must not be indexed.
        if (logins.size() == 2 && c.logins == 2) {
            EXPECT_NEAR(logins[1] - logins[0], 600, 2) << "asked again after 10 s (60 frames a second)";
        }
        fs::remove_all(dataDir);
        fs::remove(Scratch("hostile-" + std::to_string(i) + ".scn"));
    }
}

// Device ids the save cannot be named by stop the start-up with the reason, before any save is
// made; the id itself is not shown.
TEST(HostRun, ADeviceIdTheSaveCannotTakeStopsTheStartUp) {
    // A path separator, the parent folder, a control character written as a JSON escape, and a dot
    // inside an otherwise ordinary id.
    const char* ids[] = {"a/b", "..", "a\\u0001b", "gaid-1.2"};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        SCOPED_TRACE(ids[i]);
        const fs::path dataDir = Scratch("device-" + std::to_string(i));
        fs::remove_all(dataDir);
        // The same scenario file is rewritten in each pass, which works because these starts run
        // one after another.
        const fs::path file = Write("device.scn", LoggedIn(ids[i]));
        const auto r = RunBrivo("--headless --frames 300 --data-dir " + dataDir.string() + " --host " + file.string());
        // Code 1, not 2: the scenario itself is valid, and the stop comes later, when the game
        // receives the id.
        EXPECT_EQ(r.exitCode, 1) << r.output;
        // The text stops at the opening bracket, so the reason that follows may differ from one id
        // to the next.
        EXPECT_NE(r.output.find("brivo: start-up stopped: The channel's device id cannot name a save ("), std::string::npos)
            << r.output;
        // Null means that no archive file was found. A damaged one would be a discarded value, not
        // null, and would fail here too.
        EXPECT_TRUE(MetaArchive(dataDir).is_null()) << "no save under a refused name";
        fs::remove_all(dataDir);
        fs::remove(file);
    }
}

// The host forgets a purchase once it is told to consume it: the game is killed at that very call,
// before the archive's own write of the frame after. The next start, whose host reports nothing,
// delivers it.
TEST(HostRun, AKillAtTheConsumeCallKeepsThePurchase) {
    // The two moments take different paths: an order at frame 5 has to wait for the archive, the
    // other arrives when it is already loaded.
    const struct {
        const char* name;
        std::string order;
        int diamonds;
    } cases[] = {
        {"paid before the archive is loaded", "at 5 OnPaySuc " + Paid("brivo_diamond_60", "order-k0") + "\n", 60},
        {"paid while the game runs", "on reqRemoteConfig +60 OnPaySuc " + Paid("brivo_diamond_330", "order-k1") + "\n", 330},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dataDir = Scratch("kill-data");
        fs::remove_all(dataDir);
        const fs::path paying = Write("kill-pay.scn", LoggedIn("gaid-kill") + c.order);
        // Same device id, so the same archive, but no payment: any diamonds after the second start
        // must come from what the killed one had stored.
        const fs::path quiet = Write("kill-quiet.scn", LoggedIn("gaid-kill"));
        // The test host kills itself when this text reaches the log, which is the moment the host
        // is told to forget the order.
        const auto killed = RunBrivo("--headless --frames 420 --data-dir " + dataDir.string() + " --host " + paying.string(),
                                     "BRIVO_TEST_KILL_AT_LOG=activity.consumePurchase", BRIVO_TEST_HOST);
        // 137 comes from a shell that waited for the game and reports signal 9; -1 comes from
        // RunBrivo when the signal ended the command itself. Which one appears depends on the
        // shell.
        ASSERT_TRUE(killed.exitCode == 128 + 9 || killed.exitCode == -1) << "killed at the consume call:\n" << killed.output;
        const auto restarted = RunBrivo("--headless --frames 420 --data-dir " + dataDir.string() + " --host " + quiet.string());
        ASSERT_EQ(restarted.exitCode, 0) << restarted.output;
        EXPECT_NE(restarted.output.find("brivo: start-up done in frame"), std::string::npos) << restarted.output;
        const auto archive = MetaArchive(dataDir);
        ASSERT_TRUE(archive.is_object());
        // Exactly the amount paid: 0 would mean that the purchase was lost in the kill, and double
        // the amount that the restart delivered it a second time.
        EXPECT_EQ(archive["Diamond"], c.diamonds) << archive.dump().substr(0, 600);
        fs::remove_all(dataDir);
        fs::remove(paying);
        fs::remove(quiet);
    }
}

}  // namespace
