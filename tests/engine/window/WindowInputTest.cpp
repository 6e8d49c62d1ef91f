// The window's events as the game reads them, on a virtual display: SDL events are pushed into the
// window's queue and read back through Input one frame at a time.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/KeyGestures.h"
#include "engine/loop/Loop.h"
#include "engine/ui/Canvas.h"
#include "engine/window/Window.h"
#include "engine/window/WindowInput.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using brivo_test::VirtualDisplay;
using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

// Runs the whole input path against a real SDL window: pushed events go through WindowInput, then
// KeyGestures, and come out of the static Input calls. Nothing is visible to a test until Frame()
// has read it.
class WindowInputTest : public brivo_test::WithVirtualDisplay<::testing::Test> {
protected:
    void SetUp() override {
        // A skip here leaves out the test body, but TearDown still runs, with window and source
        // null.
        if (!display->ready()) GTEST_SKIP() << display->error();
        // The display has to be selected before the window is opened, or the window would not open
        // on it.
        display->Use();
        std::string error;
        window = engine::Window::Open(engine::WindowOptions{}, error);
        ASSERT_TRUE(window) << error;
        engine::Loop::ResetForTests();
        Input::ResetForTests();
        // As the game reads a window: its keys played as fingers too.
        source = std::make_shared<engine::WindowInput>(*window);
        Input::SetSource(std::make_shared<engine::KeyGestures>(source));
        Frame();  // the size report and whatever the window manager sent on opening
    }
    // Undoes SetUp from the outside in: Input, which was handed the source, is reset first, and
    // the source goes before the window it was built on.
    void TearDown() override {
        Input::ResetForTests();
        engine::Loop::ResetForTests();
        source.reset();
        window.reset();
    }

    // Counts up before reading, so each read has a new frame number, starting at 1.
    void Frame() { Input::ReadFrame(++frame); }
    int height() const { return window->drawableSize().y; }

    // SDL copies the event into its queue, so a local one will do. It returns 1 when the event was
    // queued, 0 when a filter dropped it and a negative number on error.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Coordinates are SDL's window pixels, with y counted down from the top edge.
    void Button(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window->id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window->id();
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, also with y down, unlike the
    // pixels of the mouse events.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void Key(bool down, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window->id();
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        Push(e);
    }
    void WindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window->id();
        e.window.event = id;
        Push(e);
    }

    // Declared before source, so that the window is also destroyed after it if TearDown has not
    // released them.
    std::unique_ptr<engine::Window> window;
    std::shared_ptr<engine::WindowInput> source;
    std::int64_t frame = 0;
};

TEST_F(WindowInputTest, TheWindowsSizeAndItsResizesReachTheScreenAndTheCanvases) {
    // The size a window gets from default WindowOptions. It is already known here because SetUp
    // has read one frame.
    EXPECT_EQ(engine::Screen::width(), 540);
    EXPECT_EQ(engine::Screen::height(), 960);
    EXPECT_EQ(engine::Canvas::screenSize(), glm::vec2(540.0f, 960.0f));

    SDL_SetWindowSize(static_cast<SDL_Window*>(window->handle()), 300, 400);
    // The server answers in its own time.
    for (int i = 0; i < 100 && engine::Screen::width() != 300; ++i) {
        // Waits at most 100 * 10 ms, about a second; if the resize has not arrived by then, the
        // checks below fail.
        SDL_Delay(10);
        Frame();
    }
    EXPECT_EQ(engine::Screen::width(), 300);
    EXPECT_EQ(engine::Screen::height(), 400);
    EXPECT_EQ(engine::Canvas::screenSize(), glm::vec2(300.0f, 400.0f));
}

TEST_F(WindowInputTest, TheLeftButtonPlaysFingerZeroWithYUp) {
    Button(true, 10, 20);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The y axis is turned over: 20 below the top of a 960 high window is 940 above the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10.0f, static_cast<float>(height() - 20)));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Motion(40, 60);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From (10, 20) to (40, 60) is 30 to the right and 40 down, which is -40 with y up.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30.0f, -40.0f));

    Button(false, 40, 60);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one frame and is gone in the next.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowInputTest, RealTouchesAreFingersOfTheirOwnBesideTheMouse) {
    Button(true, 5, 5);
    Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    const engine::Touch& finger = Input::GetTouch(1);
    EXPECT_NE(finger.fingerId, Input::kMouseFingerId);
    // 0.5 * 540 = 270 across; a quarter down from the top is three quarters up from the bottom.
    EXPECT_EQ(finger.position, glm::vec2(270.0f, 0.75f * static_cast<float>(height())));
    Finger(SDL_FINGERUP, 7001, 0.5f, 0.25f);
    Finger(SDL_FINGERMOTION, 9999, 0.1f, 0.1f);  // a finger never seen going down: nothing
    Frame();
    // The mouse button is still held, so the count is that touch plus the finger that has just
    // ended. The unknown finger would have made it three.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(WindowInputTest, ArrowsAndWasdAreKeysAndSwipesFromTheMiddleSpaceHolds) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
        glm::vec2 direction;
    };
    const Case cases[] = {
        {SDLK_LEFT, KeyCode::LeftArrow, {-1, 0}}, {SDLK_d, KeyCode::D, {1, 0}},
        {SDLK_w, KeyCode::W, {0, 1}},            {SDLK_DOWN, KeyCode::DownArrow, {0, -1}},
    };
    const glm::vec2 middle = glm::vec2(window->drawableSize()) * 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::KeyCodeName(c.key));
        Key(true, c.sdl);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        Key(false, c.sdl);
        // The finger appears one frame after the key press. The key is already up by then, yet the
        // swipe still plays through Began, Moved and Ended, one phase per frame.
        Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).fingerId, engine::KeyGestures::kSwipeFinger);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        EXPECT_EQ(Input::GetTouch(0).position, middle);
        Frame();
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
        // Sideways swipes are measured by the window's height too, so all four directions have the
        // same length.
        EXPECT_EQ(Input::GetTouch(0).position,
                  middle + c.direction * (static_cast<float>(height()) * engine::KeyGestures::kSwipeLength));
        Frame();
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
        Frame();
        // The swipe must be over before the next case, which expects its own finger to be the only
        // one.
        EXPECT_EQ(Input::touchCount(), 0);
    }
    Key(true, SDLK_ESCAPE);
    Key(true, SDLK_SPACE);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the back key";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Key(true, SDLK_SPACE, true);  // the keyboard's own repeat while it is held
    Frame();
    // Escape and space went down together, so a single touch shows that only space made one, and
    // that the repeat event did not add another.
    ASSERT_EQ(Input::touchCount(), 1) << "the back key makes no finger, space one";
    EXPECT_EQ(Input::GetTouch(0).fingerId, engine::KeyGestures::kHoldFinger);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Key(false, SDLK_SPACE);
    // The first frame reads the release and the second shows the finger ending, the same one-frame
    // delay as on the press.
    Frame();
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(WindowInputTest, FocusMinimisingAndClosingReachTheLoop) {
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_FALSE(engine::Loop::isFocused());
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Two events in one frame must both count. Focus and pause are separate states, so the window
    // can be focused and paused at once.
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    EXPECT_TRUE(engine::Loop::isFocused());
    EXPECT_TRUE(engine::Loop::isPaused());
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frame();
    EXPECT_FALSE(engine::Loop::isPaused());
    // Losing focus, minimising and restoring must not have started a quit; only the close event
    // below does.
    EXPECT_FALSE(engine::Loop::isQuitting());
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    Frame();
    EXPECT_TRUE(engine::Loop::isQuitting());
}

}  // namespace
