/*
 * Checks how input reaches a game frame by frame. Events come from a parsed script or are queued
 * by hand, and each Loop::RunFrame turns them into the touches, keys, mouse state and screen
 * values that Input and Screen answer with. The InputFrames tests run real frames with a fixed
 * frame time, so their expectations hang on frame numbers and not on the clock. The InputScript
 * tests look at the text format alone: the order of entries, the error messages and the limits.
 * The last test maps key names to codes and back.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/loop/Loop.h"
#include "engine/time/Time.h"
#include "tests/engine/platform/TempFolder.h"

namespace {
using engine::Input;
using engine::InputEvent;
using engine::InputScript;
using engine::KeyCode;
using engine::Screen;
using engine::TouchPhase;

// Runs real loop frames with a script as the source, so input is read where the loop reads it.
class InputFrames : public ::testing::Test {
protected:
    // Loop and Input keep their state between tests, so both are reset here; frame numbers start
    // over, and the first Frame() of a test runs as frame 1.
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(1.0 / 60.0);
        Input::ResetForTests();
        Input::Install();
    }
    // Undone in the reverse order of SetUp: Input first, then the loop it was installed on.
    void TearDown() override {
        Input::ResetForTests();
        engine::Loop::ResetForTests();
    }

    void UseScript(const std::string& text) {
        std::string error;
        auto script = InputScript::Parse(text, error);
        // A failed ASSERT leaves only this helper, so a test with a bad script reports the
        // parser's message and then goes on without that source.
        ASSERT_TRUE(script) << error;
        Input::SetSource(std::make_shared<InputScript>(std::move(*script)));
    }

    // One frame; answers the frame number it ran as.
    static std::int64_t Frame() {
        // The count still names the frame that just ran, because it moves on only when the next
        // one begins.
        engine::Loop::RunFrame();
        return engine::Time::frameCount();
    }
};

// What a test expects of one touch in one frame; dx and dy are measured from the frame before, not
// from where the touch began.
struct TouchSeen {
    TouchPhase phase;
    float x, y, dx, dy;
};

// Frames the script skips show the touch as Stationary with no delta. A lift can move too: from y
// 1300 to 1400 the Ended touch has a delta of 100. It stays readable in that frame and is gone in
// the next.
TEST_F(InputFrames, ScriptDrivesATouchThroughItsPhasesOnTheRightFrames) {
    UseScript(R"(
        # a swipe up
        frame 2 touch 0 began 540 600
        frame 4 touch 0 moved 540 900
        frame 5 touch 0 moved 560 1300
        frame 7 touch 0 ended 560 1400
    )");
    // The map is walked in ascending order of its keys, so entries and frames stay in step as long
    // as no frame number is left out.
    const std::map<std::int64_t, std::optional<TouchSeen>> expected = {
        {1, std::nullopt},
        {2, TouchSeen{TouchPhase::Began, 540, 600, 0, 0}},
        {3, TouchSeen{TouchPhase::Stationary, 540, 600, 0, 0}},
        {4, TouchSeen{TouchPhase::Moved, 540, 900, 0, 300}},
        {5, TouchSeen{TouchPhase::Moved, 560, 1300, 20, 400}},
        {6, TouchSeen{TouchPhase::Stationary, 560, 1300, 0, 0}},
        {7, TouchSeen{TouchPhase::Ended, 560, 1400, 0, 100}},
        {8, std::nullopt},
    };
    for (const auto& [frame, seen] : expected) {
        ASSERT_EQ(Frame(), frame);
        SCOPED_TRACE(frame);
        if (!seen) {
            EXPECT_EQ(Input::touchCount(), 0);
            continue;
        }
        ASSERT_EQ(Input::touchCount(), 1);
        const engine::Touch& t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, seen->phase);
        EXPECT_EQ(t.position, glm::vec2(seen->x, seen->y));
        EXPECT_EQ(t.deltaPosition, glm::vec2(seen->dx, seen->dy));
    }
    // The last frame run was 8, which has no touches, so even index 0 is out of range.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

// Touches are listed by when they began and not by finger id, so 5 comes before 2. A cancelled
// touch keeps its place in the frame that reports it; finger 2 moves up to index 0 one frame
// later.
TEST_F(InputFrames, TwoFingersKeepTheOrderTheyBeganIn) {
    UseScript(R"(
        frame 1 touch 5 began 10 10
        frame 2 touch 2 began 20 20
        frame 3 touch 5 canceled
        frame 3 touch 2 moved 25 20
    )");
    Frame();
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 10)) << "lifted where it last was";
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

// Each string gets one letter per frame, which makes the timing readable. Down in frame 3 and up
// in frame 6 mean held in 3, 4 and 5, but no longer in the frame of the release. A tap in frame 8
// is a down in 8 and an up in 9.
TEST_F(InputFrames, KeyDownAndUpAreTrueForExactlyOneFrame) {
    UseScript(R"(
        frame 3 key escape down
        frame 6 key escape up
        frame 8 key space tap
    )");
    std::string downs, helds, ups, space;
    for (int i = 0; i < 10; ++i) {
        Frame();
        downs += Input::GetKeyDown(KeyCode::Escape) ? 'D' : '.';
        helds += Input::GetKey(KeyCode::Escape) ? 'H' : '.';
        ups += Input::GetKeyUp(KeyCode::Escape) ? 'U' : '.';
        space += Input::GetKeyDown(KeyCode::Space) ? 'D' : Input::GetKeyUp(KeyCode::Space) ? 'U' : '.';
    }
    EXPECT_EQ(downs, "..D.......");
    EXPECT_EQ(helds, "..HHH.....");
    EXPECT_EQ(ups, ".....U....");
    EXPECT_EQ(space, ".......DU.");
}

// A source may report a press and its release in one frame (a quick tap between two window polls):
// the release must wait a frame, or the press would never be seen.
TEST_F(InputFrames, ASecondChangeInOneFrameShowsOnTheNext) {
    // All eight events are queued before the first frame. The move merges into the frame of the
    // press, so the touch begins at (6, 5) and not at (5, 5); the lift waits for the second frame
    // and the new press for the third, since a touch shows one phase per frame.
    Input::QueueEvent(InputEvent::TouchAt(1, TouchPhase::Began, {5, 5}));
    Input::QueueEvent(InputEvent::TouchAt(1, TouchPhase::Moved, {6, 5}));
    Input::QueueEvent(InputEvent::TouchAt(1, TouchPhase::Ended, {7, 5}));
    Input::QueueEvent(InputEvent::TouchAt(1, TouchPhase::Began, {50, 50}));
    Input::QueueEvent(InputEvent::Key(true, KeyCode::Return));
    Input::QueueEvent(InputEvent::Key(false, KeyCode::Return));
    Input::QueueEvent(InputEvent::MouseButton(true, 1, {3, 4}));
    Input::QueueEvent(InputEvent::MouseButton(false, 1, {3, 4}));

    // One row per frame. keyHeld is true in the first row only, as a key no longer counts as held
    // in the frame that reports its release.
    const struct {
        std::optional<TouchPhase> phase;
        glm::vec2 position;
        bool keyDown, keyHeld, keyUp, buttonDown, buttonUp;
    } frames[] = {
        {TouchPhase::Began, {6, 5}, true, true, false, true, false},
        {TouchPhase::Ended, {7, 5}, false, false, true, false, true},
        {TouchPhase::Began, {50, 50}, false, false, false, false, false},
        {TouchPhase::Stationary, {50, 50}, false, false, false, false, false},
    };
    for (const auto& f : frames) {
        // This line also runs the frame: Frame() is called once here, and its number labels the
        // failures below it.
        SCOPED_TRACE(Frame());
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, *f.phase);
        EXPECT_EQ(Input::GetTouch(0).position, f.position);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Return), f.keyDown);
        EXPECT_EQ(Input::GetKey(KeyCode::Return), f.keyHeld);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Return), f.keyUp);
        EXPECT_EQ(Input::GetMouseButtonDown(1), f.buttonDown);
        EXPECT_EQ(Input::GetMouseButtonUp(1), f.buttonUp);
    }
}

// A button event with coordinates moves the pointer as well, so the release in frame 4 leaves it
// at (300, 300). Wheel steps belong to their frame: -1 and -2 add up to -3 in frame 3, and frame 4
// is back at 0. The position's z stays 0.
TEST_F(InputFrames, MouseButtonsPositionAndWheel) {
    UseScript(R"(
        frame 1 mouse move 100 200
        frame 2 mouse down 0
        frame 3 mouse move 150 260
        frame 3 mouse wheel 0 -1
        frame 3 mouse wheel 0 -2
        frame 4 mouse up 0 300 300
    )");
    Frame();
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 200, 0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_EQ(Input::touchCount(), 0) << "the mouse is no touch unless asked";
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, -3)) << "wheel steps of a frame add up";
    EXPECT_EQ(Input::mousePosition(), glm::vec3(150, 260, 0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(300, 300, 0));
    // Scripts accept buttons 0 to 4 only; asking for one beyond them answers false and raises no
    // error.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

// With the option on, press, move and release of the left button play as Began, Moved and Ended of
// the finger kMouseFingerId. The delta follows the same rule as for real touches: y from 20 to 80
// gives 60.
TEST_F(InputFrames, LeftButtonPlaysOneFingerWhenAsked) {
    Input::SetMouseAsTouch(true);
    Input::QueueEvent(InputEvent::MouseButton(true, 0, {10, 20}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::QueueEvent(InputEvent::MouseMoveTo({10, 80}));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 60));
    Input::QueueEvent(InputEvent::MouseButton(false, 0, {10, 90}));
    // Pressed in the frame in which the finger lifts and never released, so a touch in the frame
    // after could come only from this button.
    Input::QueueEvent(InputEvent::MouseButton(true, 1, {10, 90}));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 90));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0) << "the right button plays no finger";
}

// A screen event replaces size and dpi together, so the one in frame 3, which names no dpi, sets
// it back to 0. The safe area follows the size only until one is reported: after frame 4 it stays
// at 1120 x 720, although frame 5 makes the screen 1920 x 1080.
TEST_F(InputFrames, ScreenAndSafeArea) {
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::dpi(), 0.0f) << "unknown until a source says";
    UseScript(R"(
        screen 720 1280 dpi 320
        frame 3 screen 1280 720
        frame 4 safearea 80 0 1120 720
        frame 5 screen 1920 1080 dpi 400
    )");
    Frame();
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(Screen::dpi(), 320.0f);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Screen::safeArea(), (engine::ScreenRect{0, 0, 720, 1280}));
    Frame();
    Frame();
    EXPECT_EQ(Screen::safeArea(), (engine::ScreenRect{0, 0, 1280, 720})) << "an unset safe area follows the size";
    EXPECT_EQ(Screen::dpi(), 0.0f);
    Frame();
    EXPECT_EQ(Screen::safeArea(), (engine::ScreenRect{80, 0, 1120, 720}));
    Frame();
    EXPECT_EQ(Screen::safeArea(), (engine::ScreenRect{80, 0, 1120, 720})) << "a reported one stays until reported again";
}

TEST_F(InputFrames, EventsForFingersThatAreNotDownAreIgnoredWithAWarning) {
    std::vector<std::string> warnings;
    const auto cb = engine::Log::AddCallback([&](const std::string& text, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Warning) warnings.push_back(text);
    });
    Input::QueueEvent(InputEvent::TouchAt(3, TouchPhase::Moved, {1, 1}));
    Input::QueueEvent(InputEvent::TouchEnd(4, TouchPhase::Ended));
    // Dropped like the stray touches but without a warning, which is why three events leave only
    // two.
    Input::QueueEvent(InputEvent::Key(false, KeyCode::A));
    Frame();
    // The callback writes to the local vector, so it is removed before an ASSERT can leave the
    // test.
    engine::Log::RemoveCallback(cb);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A)) << "an up without a down is no release";
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("touch 3"), std::string::npos);
}

// The script is set after five frames, so its entry for frame 2 is already past. It is delivered
// in frame 6, while the lift of frame 9 still waits for its own frame.
TEST_F(InputFrames, AScriptReadLateGivesThePastEventsInItsFirstFrame) {
    for (int i = 0; i < 5; ++i) Frame();
    UseScript("frame 2 touch 0 began 1 1\nframe 9 touch 0 ended\n");
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

TEST(InputScript, FramesMayComeInAnyOrderAndEventsOfAFrameKeepTheirLines) {
    std::string error;
    const auto script = InputScript::Parse(
        "frame 9 key a up\n"
        "frame 2 touch 0 tap 5 5\n"
        "frame 3 touch 0 began 6 6   # a second tap right after\n"
        "frame 4 key a down\n"
        "frame 9 touch 0 ended\n",
        error);
    ASSERT_TRUE(script) << error;
    std::vector<std::pair<std::int64_t, int>> order;
    for (const auto& e : script->entries()) order.emplace_back(e.frame, e.line);
    EXPECT_EQ(order, (std::vector<std::pair<std::int64_t, int>>{{2, 2}, {3, 2}, {3, 3}, {4, 4}, {9, 1}, {9, 5}}));
    EXPECT_EQ(script->lastFrame(), 9);
}

TEST(InputScript, MistakesAreReportedWithTheirLine) {
    // The huge frame numbers probe overflow: 9223372036854775807 is the largest 64-bit value,
    // where the release of a tap, one frame later, would no longer fit, and the twenty-digit
    // number fits no 64-bit integer at all.
    const std::pair<const char*, const char*> cases[] = {
        {"frame x touch 0 began 1 2", "line 1: \"frame\" needs a frame number"},
        {"frame 9223372036854775807 key A tap", "line 1: \"frame\" needs a frame number from 0 to 1000000000"},
        {"frame 1000000001 key A down", "needs a frame number"},
        {"frame 99999999999999999999 key A down", "needs a frame number"},
        {"\nframe 1 touch 0 began 1", "line 2: missing y"},
        {"frame 1 touch 0 began 1 2 3", "line 1: unexpected \"3\""},
        {"frame 1 touch -1 began 1 2", "finger id"},
        {"frame 1 touch 0 began nan 2", "bad x"},
        {"frame 1 touch 0 hover 1 2", "touch phase"},
        {"frame 3 touch 0 moved 1 2", "line 1 (frame 3): touch 0 is not down"},
        {"frame 1 touch 0 began 1 2\nframe 2 touch 0 began 1 2", "line 2 (frame 2): touch 0 began while still down since line 1"},
        {"frame 1 key nosuch down", "unknown key \"nosuch\""},
        {"frame 1 key escape press", "down, up or tap"},
        {"frame 1 key escape down\nframe 5 key escape down", "key Escape is already down"},
        {"frame 1 mouse down 7", "mouse button is 0 to 4"},
        {"frame 1 mouse up 0", "mouse button 0 is not down"},
        {"screen 0 100", "width and height"},
        {"screen 10 10 ppi 3", "dpi"},
        {"frame 1 jump", "unknown event \"jump\""},
        {"frame 4", "a frame without an event"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

// The limit holds for the numbers written in a script. A tap on frame 1000000000 is allowed and
// its release falls on the next one, so lastFrame() may pass kMaxFrame by exactly one.
TEST(InputScript, TheLastFrameAllowedStillTaps) {
    std::string error;
    const auto script = InputScript::Parse("frame 1000000000 key A tap\nframe 1000000000 touch 0 tap 1 1", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->lastFrame(), InputScript::kMaxFrame + 1);
}

// Messages quote only the start of a long word and write unprintable bytes as \xNN, so neither a
// word of 1048576 letters nor a terminal control sequence reaches the output as it is.
TEST(InputScript, BadWordsAreEchoedShortWithTheirBytesEscaped) {
    const std::string huge(1 << 20, 'k');
    // The second case passes its length, 31, because the text holds a zero byte, at which the
    // constructor from a plain literal would stop.
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"frame 1 key " + huge + " tap", "unknown key \"kkkk"},
        {std::string("frame 1 touch 0 began 1 2 \0\x1B[2J", 31), "unexpected \"\\x00\\x1B[2J\""},
        {"frame 1 \xFF\xFE", "unknown event \"\\xFF\\xFE\""},
        {"frame 1 mouse " + huge, "not \"kkkk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error));
        EXPECT_NE(error.find(c.shown), std::string::npos) << error.substr(0, 300);
        EXPECT_LT(error.size(), 200u) << error.substr(0, 300);
        // Printable ASCII is 0x20 to 0x7E. Where char is signed, bytes from 0x80 up are negative
        // and fail the first comparison.
        for (const char ch : error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "byte " << int(ch) << " in " << error;
    }
}

// A file of exactly kMaxBytes still loads, and one that goes past it is refused with its path and
// the limit in the message.
TEST(InputScript, FilesAboveTheLimitAndEndlessDevicesAreRefused) {
    testing_support::TempFolder dir;
    std::string script;
    while (script.size() <= InputScript::kMaxBytes) script += "# a comment line that says nothing at all\n";
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // opens it.
    std::ofstream(dir / "long.input") << script;
    // The cut may fall in the middle of a line, which does no harm, since every line is a comment
    // from its first character.
    std::ofstream(dir / "fits.input") << script.substr(0, InputScript::kMaxBytes);
    struct Case {
        std::string path;
        bool loads;
    } cases[] = {{dir / "long.input", false}, {dir / "fits.input", true}, {"/dev/zero", false}};
    // /dev/zero never ends, so Load has to stop reading once it is past the limit; a wait for the
    // end of the file would hang here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(InputScript::Load(c.path, error).has_value(), c.loads) << error;
        if (!c.loads) {
            EXPECT_NE(error.find(c.path), std::string::npos) << error;
            EXPECT_NE(error.find("more than " + std::to_string(InputScript::kMaxBytes) + " bytes"), std::string::npos)
                << error;
        }
    }
}

TEST(InputScript, LoadNamesTheFile) {
    testing_support::TempFolder dir;
    std::ofstream(dir / "run.input") << "frame 1 touch 0 began 1 1\nframe 2 touch 0 tap 1 1\n";
    std::string error;
    EXPECT_FALSE(InputScript::Load(dir / "run.input", error));
    EXPECT_NE(error.find("run.input"), std::string::npos) << error;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_FALSE(InputScript::Load(dir / "missing.input", error));
    EXPECT_NE(error.find("missing.input"), std::string::npos) << error;
}

// Names match whatever their case. Some keys have short forms: "left" for LeftArrow, "back" for
// Escape, and a single digit for its Alpha key; "10" is no such digit and is refused.
TEST(KeyCode, NamesAndShortForms) {
    const std::pair<const char*, KeyCode> cases[] = {
        {"escape", KeyCode::Escape}, {"Escape", KeyCode::Escape}, {"back", KeyCode::Escape},
        {"enter", KeyCode::Return},  {"UPARROW", KeyCode::UpArrow}, {"left", KeyCode::LeftArrow},
        {"7", KeyCode::Alpha7},      {"a", KeyCode::A},           {"F12", KeyCode::F12},
        {"leftshift", KeyCode::LeftShift},
    };
    for (const auto& [name, key] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(engine::KeyCodeFromName(name), key);
    }
    for (const char* bad : {"", "esc ape", "F13", "10"}) EXPECT_FALSE(engine::KeyCodeFromName(bad)) << bad;
    // Starts at 1, leaving out the value 0. Each code up to Count must have a name that leads back
    // to itself, so a code without a name, or two codes sharing one, fails here.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        EXPECT_EQ(engine::KeyCodeFromName(engine::KeyCodeName(key)), key) << engine::KeyCodeName(key);
    }
}

}  // namespace
