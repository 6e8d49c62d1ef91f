/*
 * Answers the questions the level code asks of an authored block: whether it is a junction, how
 * far it moves the ground up or down, which flags it has and whether it may be mirrored. The
 * answers come from the block type, the flag bits and the run-time TransitionBlock mark. That mark
 * is not set by the constructor, so it has to be in place before mirroring is decided.
 */
#include "level/blocks/BlockGroupSO.h"

#include <utility>

#include "level/road/BlockPromiseLevel.h"

namespace Brivo {

using Enums::BlockType;

// DontPool, TransitionBlock, Mirrored and MyIndex are not parameters and keep their defaults, so
// whoever builds a template sets them afterwards. The lists are taken by value and moved in.
BlockGroupSO::BlockTemplate::BlockTemplate(Enums::Site site, Brivo::BlockIdentifier blockIdentifier, Enums::BlockType blockType,
                                           Enums::Site targetSite, Enums::Site targetSite2,
                                           Enums::BlockDifficulty blockDifficulty, std::uint8_t minSpeed,
                                           std::uint8_t maxSpeed, bool endOfRoad, BlockFlags objectFlags_,
                                           std::int32_t blockLength, std::vector<LanePiece> lanePieces,
                                           std::vector<std::int32_t> terrainAssetIndexes, std::vector<Prop> props,
                                           std::vector<LaneObject> laneObjects, std::vector<LaneTrigger> levelTriggers)
    : Site(site),
      BlockIdentifier(blockIdentifier),
      BlockType(blockType),
      TargetSite(targetSite),
      TargetSite2(targetSite2),
      BlockDifficulty(blockDifficulty),
      MinSpeed(minSpeed),
      MaxSpeed(maxSpeed),
      EndOfRoad(endOfRoad),
      objectFlags(objectFlags_),
      BlockLength(blockLength),
      LanePieces(std::move(lanePieces)),
      TerrainAssetIndexes(std::move(terrainAssetIndexes)),
      Props(std::move(props)),
      LaneObjects(std::move(laneObjects)),
      LevelTriggers(std::move(levelTriggers)) {}

bool BlockGroupSO::BlockTemplate::IsJunction() const {
    return BlockType == BlockType::Junction_Right || BlockType == BlockType::Junction_Left ||
           BlockType == BlockType::Junction_LeftAndRight;
}

// An entrance spans eight layers: with a layer height of 0.5 a high one gives 4 and a low one -4.
float BlockGroupSO::BlockTemplate::GetHeightChange(float layerHeight) const {
    if (BlockType == BlockType::HighLaneEntrance) return 8.0f * layerHeight;
    if (BlockType == BlockType::LowLaneEntrance) return -8.0f * layerHeight;
    return 0.0f;
}

float BlockGroupSO::BlockTemplate::GetHeightChange() const { return GetHeightChange(BlockPromiseLevel::LayerHeight()); }

void BlockGroupSO::BlockTemplate::SetFlag(BlockFlags flag, bool value) {
    const auto bits = static_cast<std::int32_t>(flag);
    const auto current = static_cast<std::int32_t>(objectFlags);
    // Other bits are left as they are: clearing 2 from 10 leaves 8.
    objectFlags = static_cast<BlockFlags>(value ? (current | bits) : (current & ~bits));
}

bool BlockGroupSO::BlockTemplate::GetFlag(BlockFlags flag) const {
    const auto bits = static_cast<std::int32_t>(flag);
    // Comparing with bits, not with zero, demands the whole combination: asking for 10 when only 8
    // is set gives false. None is contained in any value, so it gives true.
    return (static_cast<std::int32_t>(objectFlags) & bits) == bits;
}

bool BlockGroupSO::BlockTemplate::CanBeMirrored() const {
    if (TransitionBlock || BlockType == BlockType::FreeRunCheckpoint || BlockType == BlockType::Stunt) return false;
    const auto refused = static_cast<std::int32_t>(BlockFlags::DisableMirroring) |
                         static_cast<std::int32_t>(BlockFlags::ContainsSidewaysMoving);
    // The refused mask is 8 | 4 = 12. ContainsMoving alone (2) still allows mirroring, while 10
    // does not because of its 8.
    return (static_cast<std::int32_t>(objectFlags) & refused) == 0;
}

}  // namespace Brivo
