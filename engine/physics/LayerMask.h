#pragma once
// Layer masks of physics queries: bit n selects the colliders whose scene object is on layer n.
#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask LayerBit(int layer) { return LayerMask(1) << (static_cast<unsigned>(layer) & 31u); }

constexpr bool MaskHasLayer(LayerMask mask, int layer) { return (mask & LayerBit(layer)) != 0; }

}  // namespace engine
