#pragma once
// The input module: what the player did this frame. Read once per frame, in FramePhase::Input
// (Install registers that), from the current source (an input script, or the window) and from
// events queued by any thread. Everything below then holds still for the rest of the frame.
//
// Touches: each finger reports Began on the frame it went down, Moved on frames it moved,
// Stationary on frames it did not, and Ended or Canceled on the frame it was lifted; it is gone the
// frame after. Listed in the order they began. A finger that changes twice in one frame (down and
// up, up and down again) shows the second change on the next frame, so no phase is ever skipped;
// keys and mouse buttons follow the same rule, so GetKeyDown is true on exactly one frame per press.
// Mouse: buttons held, down and up this frame, pointer position, wheel movement this frame.
// Positions are pixels with the origin at the bottom-left corner; the screen is in Screen.h.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Screen.h"

namespace engine {

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
};

class Input {
public:
    static constexpr int kMouseButtons = 5;
    // The finger the mouse's left button plays when mouse-as-touch is on.
    static constexpr int kMouseFingerId = 0;

    // Reads input in FramePhase::Input from now on (once; a second call does nothing).
    static void Install();
    static void Uninstall();
    // The source read every frame (none: only queued events).
    static void SetSource(std::shared_ptr<InputSource> source);
    static std::shared_ptr<InputSource> source();
    // Any thread; applied at the next read.
    static void QueueEvent(const InputEvent& event);
    // One frame's read (what the phase handler runs).
    static void ReadFrame(std::int64_t frame);

    static int touchCount();
    // Throws std::out_of_range for an index outside [0, touchCount()).
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec3 mousePosition();  // z is 0
    static glm::vec2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // The window's choice: the left button also drives finger kMouseFingerId.
    static void SetMouseAsTouch(bool on);

    static void ResetForTests();
};

}  // namespace engine
