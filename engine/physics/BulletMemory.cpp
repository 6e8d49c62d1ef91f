#include "engine/physics/BulletMemory.h"

#include <atomic>
#include <cstdlib>

#include <LinearMath/btAlignedAllocator.h>

namespace engine::physics_detail {
namespace {

std::atomic<std::uint64_t> gAllocations{0};

void* CountedAlloc(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

// Bullet's own default is malloc/free too, so blocks from before the hooks were set free the same way.
void CountedFree(void* block) { std::free(block); }

}  // namespace

void InstallBulletAllocationCounter() { btAlignedAllocSetCustom(CountedAlloc, CountedFree); }

std::uint64_t BulletAllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

}  // namespace engine::physics_detail
