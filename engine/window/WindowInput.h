#pragma once
// The input source of a window: pumps its events once a frame and turns them into input events.
//   - the left mouse button plays finger 0 (Input::SetMouseAsTouch); real touches are fingers 1 on,
//     numbered in the order they went down;
//   - keys arrive as keys (KeyGestures, wrapped around this source, plays the swipe and hold keys
//     as fingers, as it does for an input script);
//   - a resize reports the new size (Screen) and lays the canvases out again; focus and minimising
//     reach the loop's focus and pause notices; closing the window quits the game (Loop::Quit).
// An inner source (an input script) may be given: its events follow the window's each frame.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"

namespace engine {

class Window;

class WindowInput final : public InputSource {
public:
    WindowInput(Window& window, std::shared_ptr<InputSource> inner = nullptr);
    void ReadFrame(std::int64_t frame, std::vector<InputEvent>& out) override;

    // One SDL event (an SDL_Event*), as the pump hands it; for tests that push their own.
    void Handle(const void* sdlEvent, std::vector<InputEvent>& out);

private:
    glm::vec2 ToScreen(float windowX, float windowY) const;
    void ReportSize(std::vector<InputEvent>& out);

    Window& window_;
    std::shared_ptr<InputSource> inner_;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> ours
    int nextFinger_ = 1;
    bool minimised_ = false;
    bool sizeReported_ = false;
};

}  // namespace engine
