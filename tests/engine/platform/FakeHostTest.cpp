#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/platform/FakeHost.h"
#include "tests/engine/platform/TempFolder.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

using engine::FakeHost;
using engine::HostCallError;

// Stands for the game's receiver: keeps every message with the host frame it arrived in.
class Inbox : public engine::Component {
public:
    Inbox() {
        // Only these three names have a handler, so a message called Nobody finds no receiver even
        // when the Inbox exists.
        for (const char* name : {"A", "B", "C"})
            RegisterMessage(name, [this, name](const std::string& text) {
                // Entries read "frame name text", as in "2 A three". The frame is -1 as long as no
                // host has been assigned.
                got.push_back(std::to_string(host ? host->frame() : -1) + " " + name + " " + text);
            });
    }
    // Borrowed, not owned: the host has to stay alive while messages can still arrive.
    const FakeHost* host = nullptr;
    std::vector<std::string> got;
};

class FakeHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::SceneManager::ResetAll();
        engine::Loop::ResetForTests();
    }
    void TearDown() override { engine::SceneManager::ResetAll(); }

    // The object takes the host's default name, since scripted messages are addressed to it. The
    // scene owns the component, so the returned pointer is good only until the scene is cleared.
    Inbox* MakeInbox(const FakeHost& host) {
        auto* inbox = engine::SceneObject::Create(FakeHost::kDefaultObject)->AddComponent<Inbox>();
        inbox->host = &host;
        return inbox;
    }
    static engine::HostObject Activity(FakeHost& host) {
        return host.GetStaticObject(FakeHost::kPlayerClass, FakeHost::kActivityField);
    }
    static void Steps(FakeHost& host, int n) {
        for (int i = 0; i < n; ++i) host.Step();
    }
};

TEST_F(FakeHostTest, BadLinesAreRefusedNamingTheSourceAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"bogus A x", "my.scn line 1: unknown keyword 'bogus'"},
        {"# fine\n\nat 0 A x", "my.scn line 3: frame must be a whole number from 1 to 1000000000, not '0'"},
        {"at x A", "line 1: frame must be a whole number from 1 to 1000000000, not 'x'"},
        {"at 5", "line 1: message name missing"},
        {"on login +0 A x", "line 1: delay must be +N frames with N from 1 to 1000000000, not '+0'"},
        // A delay near the largest number would overflow when added to the host's frame.
        {"on login +9223372036854775807 A x", "delay must be +N frames with N from 1 to 1000000000, not '+9223372036854775807'"},
        {"at 9223372036854775807 A x", "frame must be a whole number from 1 to 1000000000"},
        // Echoed words are cut short and their control bytes escaped, as the input script does.
        {"bogus\x1b[2J A", "unknown keyword 'bogus\\x1B[2J'"},
        {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx A", "... (68 bytes)' (at, on, return, fail)"},
        {"on login +2", "line 1: message name missing"},
        {"on #2 A", "line 1: expected METHOD or METHOD#N after 'on'"},
        {"on login#0 A", "line 1: expected METHOD or METHOD#N after 'on'"},
        {"return", "line 1: expected METHOD or METHOD#N after 'return'"},
        {"fail pay now", "line 1: nothing may follow 'fail METHOD'"},
    };
    // Each expected text is only part of the full message, so some rows leave out the source name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // A try block is used rather than EXPECT_THROW because the wording of the error is
            // checked too.
            FakeHost::FromText(c.text, "my.scn");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(FakeHost::FromFile("/nonexistent/dir/host.scn"), std::runtime_error);
}

TEST_F(FakeHostTest, TimedMessagesArriveInTheirFrameInFileOrderWithTheirTextAsWritten) {
    // The script mixes a CRLF ending, lines out of frame order, repeated spaces inside a message
    // and a message with empty text. Frame 2 must deliver B, C and A in the order of their lines.
    auto host = FakeHost::FromText("at 2 B two\r\nat 1 A {\"a\": 1,  \"b\" : null}\nat 2 C \nat 2 A three");
    Inbox* inbox = MakeInbox(*host);
    host->Step();
    EXPECT_EQ(inbox->got, (std::vector<std::string>{"1 A {\"a\": 1,  \"b\" : null}"}));
    EXPECT_EQ(host->pending(), 3u);
    // The second of these steps enters frame 3, which has no lines, and shows that nothing is
    // delivered twice.
    Steps(*host, 2);
    EXPECT_EQ(inbox->got, (std::vector<std::string>{"1 A {\"a\": 1,  \"b\" : null}", "2 B two", "2 C ", "2 A three"}));
    EXPECT_EQ(host->pending(), 0u);
}

TEST_F(FakeHostTest, AnswersFollowCallsByTheirDelayAndCallNumber) {
    // A line without a number answers every call, and #2 adds a further answer to the second call
    // alone. Without a delay the answer comes one frame after the call.
    auto host = FakeHost::FromText("on login A every\non login#2 +3 B second\nat 2 C timed");
    Inbox* inbox = MakeInbox(*host);
    const auto activity = Activity(*host);
    host->Call(activity, "login", {});  // frame 0
    host->Step();
    // The second login, made in frame 1, gets A in frame 2 and, with +3, B in frame 4. In frame 2
    // the timed C still comes before A.
    host->Call(activity, "login", {});  // frame 1
    host->Call(activity, "logout", {});
    Steps(*host, 4);
    EXPECT_EQ(inbox->got, (std::vector<std::string>{"1 A every", "2 C timed", "2 A every", "4 B second"}));
}

TEST_F(FakeHostTest, ValueCallsAnswerByCallNumberThenTheGeneralLineAndFailuresThrow) {
    auto host = FakeHost::FromText(
        "return getText#2 second\nreturn getText any text\nreturn getNull null\nreturn isOn TRUE\n"
        "return isOff yes\nfail pay#1\nfail track");
    const auto a = Activity(*host);
    // Calls are counted per method. The second one takes the #2 line although the general line
    // also fits, and the third falls back to the general line.
    EXPECT_EQ(host->CallText(a, "getText", {}), "any text");
    EXPECT_EQ(host->CallText(a, "getText", {}), "second");
    EXPECT_EQ(host->CallText(a, "getText", {}), "any text");
    // The word null in the script and a method the script does not mention both give no value.
    EXPECT_EQ(host->CallText(a, "getNull", {}), std::nullopt);
    EXPECT_EQ(host->CallText(a, "unknown", {}), std::nullopt);
    // TRUE is accepted in capitals, while "yes" does not count as true. An unknown method gives
    // false.
    EXPECT_TRUE(host->CallBool(a, "isOn", {}));
    EXPECT_FALSE(host->CallBool(a, "isOff", {}));
    EXPECT_FALSE(host->CallBool(a, "unknownFlag", {}));
    // With #1 just the first call throws; without a number, as for track, each call does.
    EXPECT_THROW(host->Call(a, "pay", {std::string("1")}), HostCallError);
    EXPECT_NO_THROW(host->Call(a, "pay", {std::string("2")}));
    EXPECT_THROW(host->Call(a, "track", {}), HostCallError);
    EXPECT_THROW(host->Call(a, "track", {}), HostCallError);
    // The host never handed out this handle, so the call is refused whatever the method.
    EXPECT_THROW(host->Call(engine::HostObject{99}, "login", {}), HostCallError);
    EXPECT_THROW(host->GetStaticObject("com.other.Player", FakeHost::kActivityField), HostCallError);
    // Refused calls are still in the log: the game did make them.
    ASSERT_EQ(host->CallsOf("pay").size(), 2u);
    EXPECT_EQ(host->CallsOf("pay")[0].args, std::vector<std::string>{"1"});
}

TEST_F(FakeHostTest, CallLogNamesTargetMethodAndArgumentTexts) {
    auto host = FakeHost::FromText("");
    const auto a = Activity(*host);
    EXPECT_EQ(Activity(*host), a) << "the activity is one object";
    host->Call(a, "pay", {std::string("{\"price\":6}")});
    host->Call(a, "vibrate", {std::int32_t{3}, true, 1.5, std::int64_t{-7}, std::string("a b")});
    // This step moves the frame from 0 to 1, which is the number at the start of the later log
    // lines.
    host->Step();
    host->CallStatic(a, "locale", {});
    // The log shortens the class to its last part, AdBridge, and later calls on the returned
    // object are logged under that name.
    const auto bridge = host->CallStaticObject("com.quarn.sdk.ludra.helper.AdBridge", "getInstance");
    EXPECT_NE(bridge, a);
    host->Call(bridge, "showRewardAd", {std::string("RevivePanel")});
    // Arguments are logged as quoted texts: the integer 3 becomes "3", true becomes "True", and
    // quotes inside a text are escaped.
    const std::vector<std::string> expected = {
        R"(0 activity.pay ["{\"price\":6}"])",
        R"(0 activity.vibrate ["3","True","1.5","-7","a b"])",
        R"(1 activity.locale static [])",
        R"(1 AdBridge.getInstance static [])",
        R"(1 AdBridge.showRewardAd ["RevivePanel"])",
    };
    std::vector<std::string> lines;
    for (const auto& c : host->calls()) lines.push_back(c.Line());
    EXPECT_EQ(lines, expected);

    const testing_support::TempFolder folder;
    const std::string path = folder / "fakehost-calls.log";
    ASSERT_TRUE(host->WriteCallLog(path));
    std::string all;
    for (const auto& l : expected) all += l + "\n";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // The buffer is larger than the five expected lines and is then cut to the number of bytes
    // read, so any extra content would show up in the comparison.
    std::string read(4096, '\0');
    read.resize(std::fread(read.data(), 1, read.size(), f));
    std::fclose(f);
    EXPECT_EQ(read, all);
    // A path that cannot be written gives false, not an exception.
    EXPECT_FALSE(host->WriteCallLog("/nonexistent/dir/calls.log"));
}

TEST_F(FakeHostTest, MessagesWithoutReceiverAreDroppedAndLaterOnesStillArrive) {
    auto host = FakeHost::FromText("at 1 A early\nat 2 Nobody x\nat 2 A late");
    // The message for frame 1 is dropped for good; it is not held back until a receiver appears.
    host->Step();  // no receiver object yet
    Inbox* inbox = MakeInbox(*host);
    host->Step();
    EXPECT_EQ(inbox->got, std::vector<std::string>{"2 A late"});
}

TEST_F(FakeHostTest, AttachedHostStepsOncePerFrameUntilDetached) {
    auto host = FakeHost::FromText("at 1 A one\nat 3 B three");
    Inbox* inbox = MakeInbox(*host);
    host->Attach();
    host->Attach();  // a second attach adds no second step
    engine::Loop::RunFrame();
    EXPECT_EQ(host->frame(), 1);
    engine::Loop::RunFrame();
    // Detached after two frames, the host stays at frame 2 while the loop runs on, so the message
    // for frame 3 never arrives.
    host->Detach();
    engine::Loop::RunFrame();
    EXPECT_EQ(host->frame(), 2);
    EXPECT_EQ(inbox->got, std::vector<std::string>{"1 A one"});
}

TEST_F(FakeHostTest, MessagesFromAnotherThreadArriveInTheNextFrameInSendOrder) {
    // This host is neither attached nor stepped, so its frame stays 0 and each entry below begins
    // with 0.
    auto host = FakeHost::FromText("");
    Inbox* inbox = MakeInbox(*host);
    std::thread sender([] {
        for (const char* text : {"1", "2", "3"}) engine::HostBridge::SendToGame(FakeHost::kDefaultObject, "B", text);
    });
    // Joining first means all three messages have been sent, so the empty inbox shows that they
    // are waiting for a frame.
    sender.join();
    EXPECT_TRUE(inbox->got.empty()) << "nothing arrives outside the frame";
    engine::Loop::RunFrame();
    EXPECT_EQ(inbox->got, (std::vector<std::string>{"0 B 1", "0 B 2", "0 B 3"}));
}

}  // namespace
