#pragma once
// The id pair a pooled object carries, so it can give itself back without knowing its pool.
#include <cstdint>

namespace MorvanePool {

struct PoolObjectOperation {
    // 0: the object did not come from a pool.
    std::uint64_t ObjectID = 0;
    // 0: none.
    std::uint64_t PoolID = 0;

    bool IsValid() const { return ObjectID != 0 && PoolID != 0; }
    // Handed out, not idle. An id pair with a 0 logs an error and answers false; an unregistered
    // pool id raises KeyNotFoundError.
    bool IsBusy() const;
    // Gives the object back to its pool; nothing for a pair with a 0 or a pool that is gone.
    void RecycleToPool() const;
};

}  // namespace MorvanePool
