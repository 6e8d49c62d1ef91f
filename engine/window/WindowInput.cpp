/*
 * Drains SDL's event queue once per frame and sorts the results two ways: mouse, touch, key and
 * size changes are appended to the frame's InputEvent list, while quit, focus and minimise go
 * straight to Loop. Handle does the sorting for one event, with positions converted to drawable
 * pixels counted from the bottom-left. State kept between events maps SDL's finger ids to small
 * ones and remembers whether the window is minimised.
 */
#include "engine/window/WindowInput.h"

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/input/KeyGestures.h"
#include "engine/input/KeyCode.h"
#include "engine/loop/Loop.h"
#include "engine/ui/Canvas.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

// The three range cases need KeyCode to number its letters, digits and F-keys in unbroken runs, as
// SDL does: SDLK_c is 2 past SDLK_a and so gives KeyCode::A + 2. Keys with no counterpart give
// None, which Handle drops.
KeyCode ToKeyCode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::Menu;
        default: return KeyCode::None;
    }
}

// SDL counts left, middle, right as 1, 2, 3; the engine's order is left, right, middle from 0, so
// subtracting one would swap the last two.
int ToButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

}  // namespace

// Holds the window by reference, so the window must outlive this source.
WindowInput::WindowInput(Window& window, std::shared_ptr<InputSource> inner) : window_(window), inner_(std::move(inner)) {
    Input::SetMouseAsTouch(true);
}

// Mouse events come in window points from the top-left. With a window of 540x960 points and
// 1080x1920 pixels, the scale is 2 and (100, 100) becomes (200, 1720).
glm::vec2 WindowInput::ToScreen(float windowX, float windowY) const {
    const glm::vec2 points(window_.windowSize());
    const glm::vec2 pixels(window_.drawableSize());
    // A window of zero size would divide by zero, so the scale falls back to 1.
    const glm::vec2 scale = points.x > 0 && points.y > 0 ? pixels / points : glm::vec2(1.0f);
    return {windowX * scale.x, pixels.y - windowY * scale.y};
}

void WindowInput::ReportSize(std::vector<InputEvent>& out) {
    const glm::ivec2 size = window_.drawableSize();
    // An empty size is not passed on, so the canvases keep the last usable one.
    if (size.x <= 0 || size.y <= 0) return;
    const float dpi = window_.dpi();
    out.push_back(InputEvent::Screen(size.x, size.y, dpi));
    Canvas::SetScreenSize(glm::vec2(size), dpi);
}

void WindowInput::ReadFrame(std::int64_t frame, std::vector<InputEvent>& out) {
    // The first read tells the game the window's size.
    if (!sizeReported_) {
        // Set before reporting, so the first report is tried once; later sizes come from
        // SIZE_CHANGED events.
        sizeReported_ = true;
        ReportSize(out);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(&e, out);
    // Appended after the window's events, so for the same frame a script's input comes later in
    // the list.
    if (inner_) inner_->ReadFrame(frame, out);
}

void WindowInput::Handle(const void* sdlEvent, std::vector<InputEvent>& out) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_QUIT:
            // Closing the last window makes SDL send both a window close and a quit event; the
            // check keeps the second from calling Quit again with its own exit code.
            if (!Loop::isQuitting()) Loop::Quit(0);
            return;
        case SDL_WINDOWEVENT:
            // SDL's queue is shared by the whole process, so events of another window are skipped.
            if (e.window.windowID != window_.id()) return;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: ReportSize(out); return;
                case SDL_WINDOWEVENT_FOCUS_GAINED: Loop::NotifyFocus(true); return;
                case SDL_WINDOWEVENT_FOCUS_LOST: Loop::NotifyFocus(false); return;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // minimised_ pairs the notices: a repeated minimise sends no second pause, and
                    // maximising a window that was not minimised sends no resume.
                    if (!minimised_) Loop::NotifyPause(true);
                    minimised_ = true;
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimised_) Loop::NotifyPause(false);
                    minimised_ = false;
                    return;
                case SDL_WINDOWEVENT_CLOSE:
                    if (!Loop::isQuitting()) Loop::Quit(0);
                    return;
                default: return;
            }
        case SDL_MOUSEMOTION:
            // Skips mouse events SDL makes from touches, since the finger cases below already
            // report them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            out.push_back(InputEvent::MouseMoveTo(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int button = ToButton(e.button.button);
            if (button < 0) return;
            out.push_back(InputEvent::MouseButton(e.type == SDL_MOUSEBUTTONDOWN, button,
                                                  ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
            return;
        }
        case SDL_MOUSEWHEEL: {
            glm::vec2 d(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
            // With flipped (natural) scrolling SDL reports the opposite sign; negating gives the
            // usual direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) d = -d;
            out.push_back(InputEvent::Wheel(d));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::vec2 pixels(window_.drawableSize());
            // SDL gives touch positions as fractions of the window from the top-left, so they
            // scale by pixels directly rather than through ToScreen. At a height of 1920, y = 0.25
            // becomes 1440.
            const glm::vec2 p(e.tfinger.x * pixels.x, (1.0f - e.tfinger.y) * pixels.y);
            const std::int64_t sdlId = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                const int id = nextFinger_++;
                // Below the fingers the keys play and never 0 (the mouse's).
                if (nextFinger_ >= KeyGestures::kSwipeFinger) nextFinger_ = 1;
                // SDL's finger ids can be any 64-bit value, so the small id is kept here until the
                // finger lifts and its moves and end carry the same number.
                fingers_[sdlId] = id;
                out.push_back(InputEvent::TouchAt(id, TouchPhase::Began, p));
                return;
            }
            auto it = fingers_.find(sdlId);
            // A move or lift with no recorded press has no id to report under and is dropped.
            if (it == fingers_.end()) return;
            if (e.type == SDL_FINGERMOTION) {
                out.push_back(InputEvent::TouchAt(it->second, TouchPhase::Moved, p));
            } else {
                out.push_back(InputEvent::TouchAt(it->second, TouchPhase::Ended, p));
                // Removed after the end is reported, since the event still needs the id; the next
                // press gets a new one.
                fingers_.erase(it);
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = ToKeyCode(e.key.keysym.sym);
            if (key == KeyCode::None) return;
            out.push_back(InputEvent::Key(e.type == SDL_KEYDOWN, key));
            return;
        }
        default: return;
    }
}

}  // namespace engine
