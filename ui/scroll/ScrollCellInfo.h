#pragma once
// One data item's cell: its size (width, height) and the pool that supplies it.
#include <string>

#include <glm/glm.hpp>

namespace MorvaneUI {

struct ScrollCellInfo {
    glm::vec2 CellSize{0.0f};
    std::string CellName;
};

}  // namespace MorvaneUI
