#pragma once
// Blocks taken off the road for good, torn down a few a frame: destroying every block of the old
// site in the frame of a site change, or every block a burst of pooling drops, would stall that
// frame. A block handed over is switched off at once, whole, so none is ever seen half torn down;
// the objects go on the frames after. Main thread only.
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Brivo {

class BlockTeardown {
public:
    // Blocks destroyed a frame.
    static constexpr std::size_t kPerFrame = 1;

    // Takes a block out of the world (switched off, without parent) to be destroyed later.
    void Add(engine::SceneObject& block);
    // Destroys the blocks of this frame (at its end, as every destruction).
    void Step();
    // Destroys every block waiting.
    void Clear();
    std::size_t Count() const { return waiting_.size() - next_; }

private:
    std::vector<engine::Ref<engine::SceneObject>> waiting_;  // oldest first, from next_ on
    std::size_t next_ = 0;
};

}  // namespace Brivo
