#pragma once
// Axis and index arithmetic the list and grid views share. Content runs from its head along the
// main axis: down for a vertical list, right for a horizontal one; the cross axis runs right
// (vertical) or down (horizontal). The endless views number their cells (or groups) through all
// pages: page p holds p x size .. p x size + size - 1, negative pages before page 0.
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

namespace MorvaneUI::ScrollAxes {

inline glm::vec3 Main(bool horizontal) { return horizontal ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, -1.0f, 0.0f); }
inline glm::vec3 Cross(bool horizontal) { return horizontal ? glm::vec3(0.0f, -1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f); }
inline float MainSize(glm::vec2 size, bool horizontal) { return horizontal ? size.x : size.y; }
inline float CrossSize(glm::vec2 size, bool horizontal) { return horizontal ? size.y : size.x; }

// For size > 0: the index within its page, 0 .. size - 1, and the page.
inline int IndexInPage(int renderIndex, int size) {
    const int r = renderIndex % size;
    return r < 0 ? r + size : r;
}
inline int PageOf(int renderIndex, int size) {
    return renderIndex >= 0 ? renderIndex / size : -((-renderIndex + size - 1) / size);
}

// The page holding a scroll position, rounded down, so a position before the head lies on page
// -1 and not on page 0 (rounding towards zero would leave the head of the viewport unfilled).
// 0 for pages of no length.
inline int PageAt(float position, float pageSize) {
    if (!(pageSize > 0.0f)) return 0;
    const double page = std::floor(double(position) / double(pageSize));
    // Far beyond any scrolling, and small enough that page x count stays an int.
    constexpr double kLimit = 1 << 20;
    return static_cast<int>(std::fmax(-kLimit, std::fmin(kLimit, page)));
}

constexpr float kFloatMax = std::numeric_limits<float>::max();

}  // namespace MorvaneUI::ScrollAxes
