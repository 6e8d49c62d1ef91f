/*
 * Holds blocks in a list read through the cursor next_, so taking the oldest shifts nothing.
 */
#include "level/streaming/BlockTeardown.h"

#include "core/tools/Tools.h"
#include "engine/scene/SceneObject.h"

namespace Brivo {

void BlockTeardown::Add(engine::SceneObject& block) {
    block.transform()->SetParent(nullptr, false);
    block.SetActive(false);
    waiting_.emplace_back(&block);
}

void BlockTeardown::Step() {
    // Here n counts destroyed blocks only; entries already gone use up no budget. With gone, A, B
    // waiting, one call skips the first, destroys A and leaves next_ at 2.
    for (std::size_t n = 0; n < kPerFrame && next_ < waiting_.size(); ++next_)
        if (engine::SceneObject* block = waiting_[next_].Get(); block && !block->isDestroying()) {
            Varnel::Tools::Destroy(block);
            ++n;
        }
    // Emptied: the list keeps its room for the next site change.
    if (next_ == waiting_.size()) {
        waiting_.clear();
        next_ = 0;
    }
}

void BlockTeardown::Clear() {
    for (std::size_t i = next_; i < waiting_.size(); ++i)
        if (engine::SceneObject* block = waiting_[i].Get(); block && !block->isDestroying()) Varnel::Tools::Destroy(block);
    waiting_.clear();
    next_ = 0;
}

}  // namespace Brivo
