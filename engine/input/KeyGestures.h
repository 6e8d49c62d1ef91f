#pragma once
// Keys played as fingers, so a keyboard reaches the game's gesture code the way a touch screen does,
// whatever the keys come from (the window or an input script):
//   - the arrows and W/A/S/D swipe: a finger of their own (kSwipeFinger) goes down in the middle of
//     the screen on the frame after the press, moves kSwipeLength of the screen's height that way
//     the next frame and lifts the one after; presses made meanwhile wait their turn;
//   - space holds: a finger of its own (kHoldFinger) goes down in the middle on the frame after the
//     press and stays until the frame after the release.
// The keys themselves still arrive as keys. Wraps the source the keys come from.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

namespace engine {

class KeyGestures final : public InputSource {
public:
    static constexpr int kSwipeFinger = 100;
    static constexpr int kHoldFinger = 101;
    // Of the screen's height.
    static constexpr float kSwipeLength = 0.15f;

    explicit KeyGestures(std::shared_ptr<InputSource> inner);
    void ReadFrame(std::int64_t frame, std::vector<InputEvent>& out) override;

    // The swipe a key stands for: a unit direction, (0, 0) for none.
    static glm::vec2 SwipeOf(KeyCode key);

private:
    void Step(std::vector<InputEvent>& out);
    void Notice(const InputEvent& event);

    std::shared_ptr<InputSource> inner_;
    std::vector<KeyCode> held_;  // the keys down that make gestures
    struct Swipe {
        int step = -1;  // -1: none; 0 down, 1 moved, 2 lifted
        glm::vec2 direction{0.0f};
    } swipe_;
    std::vector<glm::vec2> pendingSwipes_;
    std::vector<bool> pendingHolds_;  // press (true) and release (false), oldest first
    bool holding_ = false;
};

}  // namespace engine
