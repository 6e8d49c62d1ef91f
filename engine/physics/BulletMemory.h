#pragma once
// Bullet allocates through hooks of its own, out of sight of operator new. The physics world routes
// them through a counter, so that tests and benchmarks can hold the queries to allocating nothing.
#include <cstdint>

namespace engine::physics_detail {

void InstallBulletAllocationCounter();
std::uint64_t BulletAllocationCount();

}  // namespace engine::physics_detail
