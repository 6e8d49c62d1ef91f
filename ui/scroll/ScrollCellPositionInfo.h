#pragma once
// One data item's place in the content: start and end along the scroll axis (content units) and
// its local position from the head of the content, before scrolling.
#include <glm/glm.hpp>

namespace MorvaneUI {

struct ScrollCellPositionInfo {
    glm::vec2 ContentPositionRange{0.0f};
    glm::vec3 LocalPosition{0.0f};
};

}  // namespace MorvaneUI
