#pragma once
// How a view asks for a pool: the cell name its items use, the factory of a new cell and how many
// cells to make up front (0 or less: none).
#include <functional>
#include <string>

#include "ui/IScrollCell.h"

namespace MorvaneUI {

struct ScrollCellPoolBinding {
    std::string CellName;
    std::function<IScrollCell*()> CreateFunc;
    int PreloadCount = 0;
};

}  // namespace MorvaneUI
