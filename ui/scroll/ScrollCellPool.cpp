/*
 * Creates cells on demand and lends them out by data index. _poolObjects owns the record of every
 * cell made, while _idles only points at those free to be lent. Taking one marks it busy and
 * Recycle puts it back, so a record is either busy or listed as idle between calls.
 */
#include "ui/scroll/ScrollCellPool.h"

#include <glm/gtc/quaternion.hpp>

namespace MorvaneUI {

ScrollCellPool::ScrollCellPool(Factory createFunc, engine::Transform* cellContainer, int preload)
    : poolId_(++_poolCounter), createFunc_(std::move(createFunc)), container_(cellContainer) {
    if (preload > 0) Preload(preload);
}

void ScrollCellPool::Preload(int count) {
    // The count is a total: a pool of 3 asked for 5 makes 2.
    const int n = count - static_cast<int>(_poolObjects.size());
    if (n <= 0) return;
    // Made outright: taking them through GetPoolObject would hand out the idle cells first and
    // make fewer than asked.
    for (int i = 0; i < n; ++i) {
        ScrollCellPoolObject* object = Create();
        // Create leaves a record neither busy nor listed; this round trip through Recycle is what
        // puts it on _idles.
        object->BeforeGet();
        Recycle(object);
    }
}

ScrollCellPoolObject* ScrollCellPool::Create() {
    // A factory that returns null still yields a record, one whose Cell() is null.
    IScrollCell* cell = createFunc_();
    _poolObjects.push_back(std::make_unique<ScrollCellPoolObject>(cell, poolId_));
    ScrollCellPoolObject* object = _poolObjects.back().get();
    if (cell) {
        if (engine::Transform* root = cell->Root()) {
            // The pose is set after parenting, so the cell starts at the container's origin
            // whatever the factory left in it.
            root->SetParent(container_.Get(), false);
            root->setLocalPosition(glm::vec3(0.0f));
            root->setLocalScale(glm::vec3(1.0f));
            root->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        cell->OnCellInitialize();
        cell->SetVisible(false);
    }
    return object;
}

// Only marks the record busy. The cell is still hidden here, and showing it is up to the caller.
ScrollCellPoolObject* ScrollCellPool::GetPoolObject() {
    ScrollCellPoolObject* object;
    if (_idles.empty()) {
        object = Create();
    } else {
        object = _idles.back();
        _idles.pop_back();
    }
    object->BeforeGet();
    return object;
}

IScrollCell* ScrollCellPool::GetCell(int index) {
    ScrollCellPoolObject* object = GetPoolObject();
    object->CellIndex = index;
    return object->Cell();
}

// Expects a busy record: recycling one twice would list it twice, and two indexes could then be
// given the same cell.
void ScrollCellPool::Recycle(ScrollCellPoolObject* poolObject) {
    poolObject->BeforeRecycle();
    _idles.push_back(poolObject);
}

// Recycle changes only _idles, so walking _poolObjects meanwhile is sound. For the range 4..8 with
// cells busy at 3, 4 and 9, those at 3 and 9 go idle and 4 is added to validIndex.
void ScrollCellPool::RecycleInvalid(int startIndex, int endIndex, std::set<int>* validIndex) {
    for (const auto& object : _poolObjects) {
        if (!object->IsBusy()) continue;
        if (object->CellIndex < startIndex || object->CellIndex > endIndex)
            Recycle(object.get());
        else if (validIndex)
            validIndex->insert(object->CellIndex);
    }
}

void ScrollCellPool::RecycleAll() {
    for (const auto& object : _poolObjects)
        if (object->IsBusy()) Recycle(object.get());
}

// The pool can't make cells afterwards, as calling the emptied factory throws. Record pointers
// handed out earlier dangle once _poolObjects is cleared.
void ScrollCellPool::Release() {
    createFunc_ = nullptr;
    for (const auto& object : _poolObjects) object->Release();
    _idles.clear();
    _poolObjects.clear();
}

}  // namespace MorvaneUI
