#pragma once
// Where a frame's input comes from: the window (its event pump) or an input script.
#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that happened up to the frame `frame` (Time::frameCount) and were not given yet.
    virtual void ReadFrame(std::int64_t frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
