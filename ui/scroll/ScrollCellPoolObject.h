#pragma once
// One cell instance of a pool: the data index it shows (-1 while idle) and whether it is handed out.
// The cell is held by handle: a cell object destroyed with its view's hierarchy reads as none.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "ui/IScrollCell.h"

namespace MorvaneUI {

class ScrollCellPoolObject {
public:
    ScrollCellPoolObject(IScrollCell* cell, int poolId);

    int CellIndex = -1;
    int PoolID() const { return poolId_; }
    bool IsBusy() const { return busy_; }
    IScrollCell* Cell() const;

    void BeforeGet() { busy_ = true; }
    void BeforeRecycle();
    void Release() { cell_.Reset(); }

private:
    engine::Ref<engine::Component> cell_;
    int poolId_;
    bool busy_ = false;
};

}  // namespace MorvaneUI
