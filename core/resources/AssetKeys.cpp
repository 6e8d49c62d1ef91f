/*
 * Builds asset key texts and packs a lane object's type, sharing flag and index into one integer.
 */
#include "core/resources/AssetKeys.h"

namespace Brivo::AssetKeys {

std::string AssetIndexText(std::int32_t assetIndex) {
    // Widened before adding, so the largest 32-bit index cannot overflow.
    const std::int64_t number = std::int64_t{assetIndex} + 1;
    std::string text = std::to_string(number);
    if (number < 10) text.insert(text.begin(), '0');
    return text;
}

std::string EffectTemplatePath(EffectTemplates t) { return "Prefabs/Effects/" + Enums::ToString(t); }

std::int32_t LaneObjectCacheKey(Enums::LaneObjectType type, bool usesSharedAsset, std::int32_t assetIndex) {
    // Type 3, shared, index 2 gives 0x02000301; indexes 256 apart share a key.
    const std::uint32_t bits = (usesSharedAsset ? 1u : 0u) | (std::uint32_t{static_cast<std::uint16_t>(type)} << 8) |
                               ((static_cast<std::uint32_t>(assetIndex) & 255u) << 24);
    return static_cast<std::int32_t>(bits);
}

}  // namespace Brivo::AssetKeys
