#pragma once
// Convex hull of 2D points by a monotone chain scan that builds both halves in one double-ended
// list, from the right-most point backwards; the hull starts at the left-most point.
#include <deque>
#include <vector>

#include <glm/vec2.hpp>

namespace MorvaneUtils {

class ConvexHull {
public:
    // Sorts by x, then y; `sortInPlace` sorts the caller's list itself, otherwise a copy.
    // Fewer than two points give an empty hull.
    static std::deque<glm::vec2> ComputeConvexHull(std::vector<glm::vec2>& points, bool sortInPlace = false);
};

}  // namespace MorvaneUtils
