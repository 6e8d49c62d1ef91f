/*
 * Turns key presses into synthetic touches while passing the wrapped source's events through
 * unchanged. Each frame first plays one step of the gestures already queued, then reads the inner
 * source and queues gestures for the presses it finds, which is why a touch comes a frame after
 * its key. Swipes and holds have separate queues and fingers, so a swipe can run while the hold
 * finger is down.
 */
#include "engine/input/KeyGestures.h"

#include <algorithm>

#include "engine/input/Screen.h"

namespace engine {

namespace {
glm::vec2 Middle() { return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) * 0.5f; }
}  // namespace

KeyGestures::KeyGestures(std::shared_ptr<InputSource> inner) : inner_(std::move(inner)) {
    // Enough for any burst of presses a player makes, so a press allocates nothing.
    held_.reserve(16);
    pendingSwipes_.reserve(16);
    pendingHolds_.reserve(16);
}

// The y axis points up, as in touch positions, so the up keys give +1.
glm::vec2 KeyGestures::SwipeOf(KeyCode key) {
    switch (key) {
        case KeyCode::UpArrow:
        case KeyCode::W: return {0.0f, 1.0f};
        case KeyCode::DownArrow:
        case KeyCode::S: return {0.0f, -1.0f};
        case KeyCode::LeftArrow:
        case KeyCode::A: return {-1.0f, 0.0f};
        case KeyCode::RightArrow:
        case KeyCode::D: return {1.0f, 0.0f};
        default: return {0.0f, 0.0f};
    }
}

void KeyGestures::ReadFrame(std::int64_t frame, std::vector<InputEvent>& out) {
    // Gestures of earlier presses first: the screen size they are placed by is the one in force.
    Step(out);
    // Only what the inner source appends from here on is examined; events already in the list, the
    // touches from Step among them, are skipped.
    const std::size_t first = out.size();
    if (inner_) inner_->ReadFrame(frame, out);
    for (std::size_t i = first; i < out.size(); ++i) Notice(out[i]);
}

void KeyGestures::Notice(const InputEvent& e) {
    if (e.kind != InputEvent::Kind::KeyDown && e.kind != InputEvent::Kind::KeyUp) return;
    const glm::vec2 direction = SwipeOf(e.key);
    const bool hold = e.key == KeyCode::Space;
    if (!hold && direction == glm::vec2(0.0f)) return;
    // Keys are tracked one by one, so W pressed while UpArrow is down queues a second swipe.
    const auto at = std::find(held_.begin(), held_.end(), e.key);
    const bool wasDown = at != held_.end();
    const bool down = e.kind == InputEvent::Kind::KeyDown;
    // A repeat of a key held down, or a release never seen pressed, makes no gesture.
    if (down == wasDown) return;
    if (down)
        held_.push_back(e.key);
    else
        held_.erase(at);
    // A release matters only for the hold; letting go of a swipe key neither shortens nor cancels
    // its swipe.
    if (hold)
        pendingHolds_.push_back(down);
    else if (down)
        pendingSwipes_.push_back(direction);
}

// Plays at most one hold change and one swipe step per frame. Space pressed and released within
// frame 10 therefore still goes down on frame 11 and lifts on frame 12.
void KeyGestures::Step(std::vector<InputEvent>& out) {
    if (!pendingHolds_.empty()) {
        const bool press = pendingHolds_.front();
        pendingHolds_.erase(pendingHolds_.begin());
        if (press != holding_) {
            holding_ = press;
            out.push_back(press ? InputEvent::TouchAt(kHoldFinger, TouchPhase::Began, Middle())
                                : InputEvent::TouchEnd(kHoldFinger, TouchPhase::Ended));
        }
    }
    // The next swipe starts only when the last has lifted. Two presses on frame 10 give touches on
    // frames 11, 12 and 13, then 14, 15 and 16.
    if (swipe_.step < 0 && !pendingSwipes_.empty()) {
        swipe_.direction = pendingSwipes_.front();
        pendingSwipes_.erase(pendingSwipes_.begin());
        swipe_.step = 0;
    }
    // Uses the height for sideways swipes too, so all directions travel equally far. At 1080 x
    // 1920 the distance is 288 pixels, and an up swipe goes from (540, 960) to (540, 1248).
    const glm::vec2 to = Middle() + swipe_.direction * (static_cast<float>(Screen::height()) * kSwipeLength);
    switch (swipe_.step) {
        case 0:
            out.push_back(InputEvent::TouchAt(kSwipeFinger, TouchPhase::Began, Middle()));
            swipe_.step = 1;
            return;
        case 1:
            out.push_back(InputEvent::TouchAt(kSwipeFinger, TouchPhase::Moved, to));
            swipe_.step = 2;
            return;
        case 2:
            out.push_back(InputEvent::TouchAt(kSwipeFinger, TouchPhase::Ended, to));
            swipe_.step = -1;
            return;
        default: return;
    }
}

}  // namespace engine
