/*
 * Sorts the points, then scans them from the right, growing one half of the hull at each end of a
 * single deque and dropping points that would bend a half inwards.
 */
#include "framework/utils/ConvexHull.h"

#include <algorithm>

namespace MorvaneUtils {

namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

std::deque<glm::vec2> ConvexHull::ComputeConvexHull(std::vector<glm::vec2>& points, bool sortInPlace) {
    std::vector<glm::vec2> copy;
    std::vector<glm::vec2>& sorted = sortInPlace ? points : (copy = points);
    std::sort(sorted.begin(), sorted.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x == b.x ? a.y < b.y : a.x < b.x; });

    std::deque<glm::vec2> hull;
    if (sorted.empty()) return hull;
    std::size_t lower = 0, upper = 0;  // lengths of the back and front chains; they share the first point
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        const glm::vec2 p = *it;
        // A cross product of 0 also pops, so points along a straight edge are left out: of (0,0),
        // (1,0), (2,0) and (1,1) the hull keeps (0,0), (1,1), (2,0), clockwise with y up.
        while (lower >= 2 && Cross(hull.back() - hull[hull.size() - 2], p - hull.back()) >= 0) {
            hull.pop_back();
            --lower;
        }
        hull.push_back(p);
        ++lower;
        while (upper >= 2 && Cross(hull.front() - hull[1], p - hull.front()) <= 0) {
            hull.pop_front();
            --upper;
        }
        if (upper != 0) hull.push_front(p);
        ++upper;
    }
    // The last point scanned stands at both ends.
    hull.pop_back();
    return hull;
}

}  // namespace MorvaneUtils
