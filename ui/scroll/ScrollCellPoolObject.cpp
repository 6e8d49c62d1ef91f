/*
 * Stores the cell as a component handle and casts it back to the cell interface on each request.
 */
#include "ui/scroll/ScrollCellPoolObject.h"

#include <stdexcept>

namespace MorvaneUI {

ScrollCellPoolObject::ScrollCellPoolObject(IScrollCell* cell, int poolId) : cell_(dynamic_cast<engine::Component*>(cell)), poolId_(poolId) {
    // A null cell is accepted; only a non-null one that isn't a component is refused.
    if (cell && !cell_) throw std::invalid_argument("a scroll cell must be a component on a scene object");
}

IScrollCell* ScrollCellPoolObject::Cell() const { return dynamic_cast<IScrollCell*>(cell_.Get()); }

void ScrollCellPoolObject::BeforeRecycle() {
    CellIndex = -1;
    // The cell may already be destroyed; the record still becomes idle.
    if (IScrollCell* cell = Cell()) cell->SetVisible(false);
    busy_ = false;
}

}  // namespace MorvaneUI
