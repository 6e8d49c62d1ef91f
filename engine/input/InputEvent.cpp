/*
 * Builders for each kind of event. Each starts from a default InputEvent and sets just the fields
 * its kind uses, so the others keep their defaults; hasPosition in particular stays true unless it
 * is cleared.
 */
#include "engine/input/InputEvent.h"

namespace engine {

InputEvent InputEvent::TouchAt(int fingerId, TouchPhase phase, glm::vec2 position) {
    InputEvent e;
    e.kind = Kind::Touch;
    e.fingerId = fingerId;
    e.phase = phase;
    e.position = position;
    return e;
}

// The position is a placeholder: with hasPosition false, a lift leaves the finger where it last
// was.
InputEvent InputEvent::TouchEnd(int fingerId, TouchPhase phase) {
    InputEvent e = TouchAt(fingerId, phase, {});
    e.hasPosition = false;
    return e;
}

InputEvent InputEvent::MouseMoveTo(glm::vec2 position) {
    InputEvent e;
    e.kind = Kind::MouseMove;
    e.position = position;
    return e;
}

// Counts as having a position; a caller without one must clear hasPosition, as the script parser
// does.
InputEvent InputEvent::MouseButton(bool down, int button, glm::vec2 position) {
    InputEvent e;
    e.kind = down ? Kind::MouseDown : Kind::MouseUp;
    e.button = button;
    e.position = position;
    return e;
}

InputEvent InputEvent::Wheel(glm::vec2 delta) {
    InputEvent e;
    e.kind = Kind::MouseWheel;
    e.wheel = delta;
    return e;
}

InputEvent InputEvent::Key(bool down, KeyCode key) {
    InputEvent e;
    e.kind = down ? Kind::KeyDown : Kind::KeyUp;
    e.key = key;
    return e;
}

InputEvent InputEvent::Screen(int width, int height, float dpi) {
    InputEvent e;
    e.kind = Kind::ScreenSize;
    e.width = width;
    e.height = height;
    e.dpi = dpi;
    return e;
}

InputEvent InputEvent::SafeAreaRect(ScreenRect rect) {
    InputEvent e;
    e.kind = Kind::SafeArea;
    e.rect = rect;
    return e;
}

}  // namespace engine
