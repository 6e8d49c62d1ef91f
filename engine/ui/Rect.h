#pragma once
// The rectangle of a rect transform's local space (x right, y up; engine/core/Rect.h), and the padding
// record layout groups use.
#include <glm/glm.hpp>

#include "engine/core/Rect.h"

namespace engine {

// Inner margins in pixels.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Where content sits inside a box: text alignment, a layout group's child alignment.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

}  // namespace engine
