/*
 * Hands out touch records from a fixed set: a new finger takes the first free slot, is looked up
 * by id, and is reset on removal. numTouches has to change together with the slots.
 */
#include "app/input/ObjectDragListBase.h"

namespace Varnel::Input {

// All records are made here and the methods below never resize the list, so the pointers they
// return stay valid.
ObjectDragListBase::ObjectDragListBase(std::int32_t maxTouchCount_) : maxTouchCount(maxTouchCount_) {
    dragList.reserve(static_cast<std::size_t>(maxTouchCount_ > 0 ? maxTouchCount_ : 0));
    for (std::int32_t i = 0; i < maxTouchCount_; ++i) dragList.emplace_back(nullptr, badFingerId, 0.0f, glm::vec3(0.0f));
}

TouchInfo* ObjectDragListBase::SetNewTouch(engine::Transform* target, std::int32_t fingerId, glm::vec3 startPos,
                                           glm::vec3 worldPos, float time) {
    for (TouchInfo& info : dragList) {
        if (info.touchId != badFingerId) continue;
        // Only target, id, times and positions are written; flags and other state rely on the
        // reset made when the slot was freed.
        info.target = target;
        info.touchId = fingerId;
        info.timeBegan = info.timeCurrent = info.timeLast = time;
        info.startPos = info.currentPos = info.lastPos = startPos;
        info.startWorldPos = info.currentWorldPos = info.lastWorldPos = worldPos;
        ++numTouches;
        return &info;
    }
    return nullptr;
}

bool ObjectDragListBase::RemoveTouch(std::int32_t fingerId) {
    // Free slots carry badFingerId: removing it would count them out a second time.
    if (fingerId == badFingerId) return false;
    bool any = false;
    for (TouchInfo& info : dragList) {
        if (info.touchId != fingerId) continue;
        info.Reset();
        --numTouches;
        any = true;
    }
    return any;
}

bool ObjectDragListBase::RemoveTouch(const TouchInfo& touchInfo) {
    // Read the id first: the record itself is reset on the way.
    const std::int32_t id = touchInfo.touchId;
    return RemoveTouch(id);
}

// Searching for badFingerId would return a free slot, so pass only real finger ids.
TouchInfo* ObjectDragListBase::FindWithId(std::int32_t fingerId) {
    for (TouchInfo& info : dragList)
        if (info.touchId == fingerId) return &info;
    return nullptr;
}

// Counts occupied slots whose target still exists.
std::int32_t ObjectDragListBase::NumObjectsBeingDragged() const {
    std::int32_t count = 0;
    for (const TouchInfo& info : dragList)
        if (info.touchId != badFingerId && info.target.Get()) ++count;
    return count;
}

}  // namespace Varnel::Input
