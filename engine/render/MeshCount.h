#pragma once
// How many meshes are alive in the process, on any thread: beside what a back end holds, it tells
// the buffers of live meshes from those of dead ones.
#include <cstddef>

namespace engine {

std::size_t LiveMeshCount();

}  // namespace engine
