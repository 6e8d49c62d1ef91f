#pragma once
// The cells of one kind. A cell is handed out for a data index entering a view's rendered range
// and handed back (hidden) when the index leaves it; idle cells are reused last-in first-out, so
// cells are never destroyed while scrolling and their number only grows to the most shown at once.
// Cell objects live under the container (the view's cell container) and go with its hierarchy;
// Release only drops the pool's hold on them.
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "ui/IScrollCell.h"
#include "ui/scroll/ScrollCellPoolObject.h"

namespace MorvaneUI {

class ScrollCellPool {
public:
    using Factory = std::function<IScrollCell*()>;

    ScrollCellPool(Factory createFunc, engine::Transform* cellContainer, int preload);

    int PoolID() const { return poolId_; }
    const Factory& CreateFunc() const { return createFunc_; }
    engine::Transform* Container() const { return container_.Get(); }
    const std::vector<std::unique_ptr<ScrollCellPoolObject>>& PoolObjects() const { return _poolObjects; }

    // Makes cells until the pool holds `count`, all left idle and hidden.
    void Preload(int count);
    ScrollCellPoolObject* GetPoolObject();
    IScrollCell* GetCell(int index);
    void Recycle(ScrollCellPoolObject* poolObject);
    // Busy cells showing an index outside [startIndex, endIndex] go idle; the indexes of the others
    // are added to `validIndex` (when given).
    void RecycleInvalid(int startIndex, int endIndex, std::set<int>* validIndex);
    void RecycleAll();
    void Release();

private:
    ScrollCellPoolObject* Create();

    static inline int _poolCounter = 0;
    int poolId_;
    Factory createFunc_;
    engine::Ref<engine::Transform> container_;
    std::vector<ScrollCellPoolObject*> _idles;
    std::vector<std::unique_ptr<ScrollCellPoolObject>> _poolObjects;
};

}  // namespace MorvaneUI
