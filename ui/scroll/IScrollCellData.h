#pragma once
// A data item that chooses its own cell: its size and the pool (cell name) that draws it. A list
// item offers it by being held as a std::shared_ptr<IScrollCellData>; other items get the view's
// default size and cell.
#include <string>

#include <glm/glm.hpp>

namespace MorvaneUI {

class IScrollCellData {
public:
    virtual ~IScrollCellData() = default;
    virtual glm::vec2 CellSize() const = 0;
    virtual void SetCellSize(glm::vec2 size) = 0;
    virtual std::string CellName() const = 0;
    virtual void SetCellName(std::string name) = 0;
};

}  // namespace MorvaneUI
