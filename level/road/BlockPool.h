#pragma once
// Road blocks that left the road, kept to be used again. A block goes in once the player has left it
// behind: its collectables go back to their pools, and everything the run changed on what it built
// (lane objects hit, flown off, switched off, moved; colliders off; animators part way) is put back
// as it was when the block was first built and combined. The next block of the same template and
// mirroring is this one again: the building jobs only replay the draws and set-up a new block would
// make, and the combined meshes are kept. Plain level blocks, starting blocks, site and lane
// entrances and junctions: a junction's turn moves and turns the blocks of its route as wholes,
// which the next use places anew. Teleports, stunt areas, checkpoints, ending blocks and blocks
// whose look depends on the speed are destroyed as before.
//
// A bounded store: a few blocks per template, a fixed number in all; the block parked longest ago
// is destroyed to make room (handed to the level's teardown when it has one, so that a burst of
// blocks left behind does not destroy them all in one frame). Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "level/blocks/BlockGroupSO.h"

namespace Brivo {

class BlockTeardown;
class RoadBlock;

class BlockPool {
public:
    // Blocks kept per template and mirroring, and in all.
    static const std::size_t kPerTemplate;
    static const std::size_t kTotal;

    // Whether blocks of this template may be parked at all (decided by its records).
    static bool Poolable(const BlockGroupSO::BlockTemplate& t);
    // Whether this block may be parked now: built from a poolable template, captured as built, live
    // or switched off by a junction turn, and not combining.
    static bool CanPark(const RoadBlock& block);

    // Objects on a block that are not its own: collectables and the like, lent by their pools.
    static bool NotBuilt(const engine::Transform& t);

    // Parks a block that left the road (inactive, without parent); false when it cannot be used
    // again, and the caller destroys it.
    bool Park(RoadBlock& block);
    // A parked block of `t` built with this mirroring, taken out of the store; none when there is
    // none.
    RoadBlock* Take(const BlockGroupSO::BlockTemplate& t, bool mirrored);
    // Destroys every parked block.
    void Clear();
    // Where the blocks the store drops go to be destroyed over the next frames; none: at once.
    void TearDownWith(BlockTeardown* teardown) { teardown_ = teardown; }
    std::size_t Count() const { return parked_.size(); }

private:
    struct Entry {
        const BlockGroupSO::BlockTemplate* blockTemplate = nullptr;
        bool mirrored = false;
        engine::Ref<RoadBlock> block;
    };
    void Evict(std::size_t at);
    void Drop(RoadBlock& block);

    std::vector<Entry> parked_;  // oldest first
    BlockTeardown* teardown_ = nullptr;
};

}  // namespace Brivo
