#pragma once
// One row (vertical grid) or column (horizontal grid): its data items, inclusive, and its range
// along the scroll axis.
#include <glm/glm.hpp>

namespace MorvaneUI {

struct ScrollCellGroup {
    int GroupIndex = 0;
    int BeginDataIndex = 0;
    int EndDataIndex = 0;
    glm::vec2 ContentPositionRange{0.0f};
};

}  // namespace MorvaneUI
