#pragma once
// One raw input happening, as a source (the window, an input script, a test) reports it. Positions
// are screen pixels with the origin at the bottom-left corner and y up, as screen points are
// everywhere in the engine (a window source flips its y).
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct InputEvent {
    enum class Kind { Touch, MouseMove, MouseDown, MouseUp, MouseWheel, KeyDown, KeyUp, ScreenSize, SafeArea };

    Kind kind = Kind::Touch;
    int fingerId = 0;                      // Touch
    TouchPhase phase = TouchPhase::Began;  // Touch
    bool hasPosition = true;               // Touch Ended/Canceled may keep the last position
    glm::vec2 position{0.0f};              // Touch, mouse moves and buttons
    int button = 0;                        // MouseDown/Up: 0 left, 1 right, 2 middle, 3..4 extra
    glm::vec2 wheel{0.0f};                 // MouseWheel
    KeyCode key = KeyCode::None;           // KeyDown/Up
    int width = 0, height = 0;             // ScreenSize
    float dpi = 0.0f;                      // ScreenSize; 0 unknown
    ScreenRect rect;                       // SafeArea

    static InputEvent TouchAt(int fingerId, TouchPhase phase, glm::vec2 position);
    static InputEvent TouchEnd(int fingerId, TouchPhase phase);  // Ended or Canceled where it last was
    static InputEvent MouseMoveTo(glm::vec2 position);
    static InputEvent MouseButton(bool down, int button, glm::vec2 position);
    static InputEvent Wheel(glm::vec2 delta);
    static InputEvent Key(bool down, KeyCode key);
    static InputEvent Screen(int width, int height, float dpi);
    static InputEvent SafeAreaRect(ScreenRect rect);
};

}  // namespace engine
