/*
 * Numbers textures from an atomic counter, so concurrent constructions get different ids.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextGpuId{1};
}

Texture::Texture(int width, int height) : width_(width), height_(height), gpuId_(nextGpuId++) {}

}  // namespace engine
