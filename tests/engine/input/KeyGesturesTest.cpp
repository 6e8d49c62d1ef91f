// Keys played as fingers, driven by an input script through real loop frames.
#include "engine/input/KeyGestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/loop/Loop.h"

namespace {
using engine::Input;
using engine::InputScript;
using engine::KeyCode;
using engine::KeyGestures;
using engine::TouchPhase;

class KeyGesturesFrames : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(1.0 / 60.0);
        Input::ResetForTests();
        Input::Install();
    }
    void TearDown() override {
        Input::ResetForTests();
        engine::Loop::ResetForTests();
    }
    // KeyGestures wraps the script and takes its place as Input's source. The screen line put in
    // front fixes the size that swipes are measured on; it also shifts the lines of text down by
    // one in a parser message.
    void UseScript(const std::string& text) {
        std::string error;
        auto script = InputScript::Parse("screen 1000 2000\n" + text, error);
        ASSERT_TRUE(script) << error;
        Input::SetSource(std::make_shared<KeyGestures>(std::make_shared<InputScript>(std::move(*script))));
    }
    // The touches of each of `frames` frames, as "finger:phase@x,y" joined by blanks.
    static std::vector<std::string> Frames(int frames) {
        // One entry per frame, with an empty string for a frame without touches, so positions in
        // the result match frame numbers less one.
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            engine::Loop::RunFrame();
            std::string text;
            for (const engine::Touch& t : Input::touches())
                text += (text.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) +
                        "@" + std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y));
            seen.push_back(text);
        }
        return seen;
    }
};

// Began 0, Moved 1, Stationary 2, Ended 3; the middle of 1000 x 2000 is (500, 1000), a swipe 300 long.
TEST_F(KeyGesturesFrames, ArrowsAndWasdSwipeFromTheMiddleOnTheFramesAfterThePress) {
    // The key goes down in frame 1 and the finger plays from frame 2: it begins in the middle,
    // reaches its end in one move and lifts there. For left the end is 500 - 300 = 200 at the same
    // height; up adds to y, so w ends at 1300.
    struct Case {
        const char* key;
        const char* to;  // where the finger moves and lifts
    };
    const Case cases[] = {{"left", "200,1000"}, {"D", "800,1000"}, {"w", "500,1300"}, {"DownArrow", "500,700"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // gtest runs SetUp once per test, so it is called again by hand to start each key at frame
        // 1 with nothing held over.
        SetUp();
        UseScript(std::string("frame 1 key ") + c.key + " tap\n");
        const std::string to = c.to;
        EXPECT_EQ(Frames(5), (std::vector<std::string>{"", "100:0@500,1000", "100:1@" + to, "100:3@" + to, ""}));
    }
}

// The second key is pressed in frame 2, just as the first swipe begins. It is neither lost nor
// mixed in: the first finger lifts in frame 4 and the next begins in frame 5, so both can use
// finger 100 in turn.
TEST_F(KeyGesturesFrames, APressMadeDuringASwipeWaitsForItsEnd) {
    UseScript("frame 1 key right tap\nframe 2 key up tap\n");
    EXPECT_EQ(Frames(8), (std::vector<std::string>{"", "100:0@500,1000", "100:1@800,1000", "100:3@800,1000",
                                                   "100:0@500,1000", "100:1@500,1300", "100:3@500,1300", ""}));
}

// The finger follows the key one frame behind: pressed in frame 2, it begins in 3; released in 5,
// it ends in 6. It has an id of its own, 101, apart from the 100 of the swipes. Escape in frame 7
// plays no finger.
TEST_F(KeyGesturesFrames, SpaceHoldsAFingerFromThePressToTheRelease) {
    UseScript("frame 2 key space down\nframe 5 key space up\nframe 7 key Escape tap\n");
    const std::vector<std::string> seen = Frames(9);
    EXPECT_EQ(seen, (std::vector<std::string>{"", "", "101:0@500,1000", "101:2@500,1000", "101:2@500,1000",
                                              "101:3@500,1000", "", "", ""}));
}

// Playing a key as a finger does not use it up: both presses read as keys in frame 1, one frame
// before their fingers appear.
TEST_F(KeyGesturesFrames, KeysStillArriveAsKeys) {
    UseScript("frame 1 key left down\nframe 1 key space down\n");
    engine::Loop::RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

}  // namespace
