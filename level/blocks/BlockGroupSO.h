#pragma once
// An authored group of track blocks. Every site has two: its level blocks and its transition
// blocks. A template's place in Blocks is its index everywhere (the site's block lists store it).
// Templates are shared by every road block built from them, and four run-time fields (DontPool,
// TransitionBlock, Mirrored, MyIndex) are written while the asset is loaded, so they carry over from
// one run to the next.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/enums/BlockDifficulty.h"
#include "core/enums/BlockType.h"
#include "core/enums/LaneObjectType.h"
#include "core/enums/Site.h"
#include "engine/assets/DataAsset.h"
#include "level/blocks/BlockFlags.h"
#include "core/enums/BlockIdentifier.h"
#include "level/blocks/GroupCurve.h"
#include "level/blocks/LAYER.h"
#include "level/blocks/LaneObjectGroupType.h"
#include "level/road/MovementDirection.h"

namespace Brivo {

class BlockGroupSO : public engine::DataAsset {
public:
    // Length of one lane piece along z, metres.
    static constexpr float kPieceLength = 6.0f;
    // Bit 7 of a lane-part or terrain index means "nothing here".
    static constexpr std::int32_t kEmptyIndexBit = 0x80;

    struct LanePart {
        std::int32_t AssetIndex = 0;
        // Height in layer heights.
        float LayerMultiplier = 0;
        bool IsEmpty() const { return (AssetIndex & kEmptyIndexBit) != 0; }
    };

    // One 6 m piece: a part per lane, left, middle, right.
    struct LanePiece {
        std::vector<LanePart> LaneParts;
    };

    struct Prop {
        Enums::LaneObjectType PropType = Enums::LaneObjectType::None;
        bool DisableShadow = false;
        glm::vec3 LocalPosition{0.0f};
        glm::vec3 LocalRotation{0.0f};
        glm::vec3 LocalScale{1.0f};
    };

    struct LaneObject {
        LaneObjectGroupType GroupType = LaneObjectGroupType::SingleObject;
        Enums::LaneObjectType ObjectType = Enums::LaneObjectType::None;
        bool UsesSharedAsset = false;
        std::int32_t ObjectAssetIndex = 0;
        bool RandomizeLane = false;
        bool DisableShadow = false;
        // The LANE value: -1 left, 0 middle, 1 right (kept as its number so this header does not
        // bring the runner's enumerations into every user).
        std::int8_t Lane = 0;
        LAYER Layer = LAYER::Bottom;
        std::uint8_t Width = 1;
        bool CustomPosition = false;
        glm::vec3 Position{0.0f};
        glm::vec3 Rotation{0.0f};
        glm::vec3 Scale{1.0f};
        float ReactToPlayedDist = 0;
        bool CannotCollide = false;
        Brivo::MovementDirection MovementDirection = Brivo::MovementDirection::None;
        float MovementSpeed = 0;
        float StoppingDistance = -1;
        Enums::LaneObjectType ChildObjectType = Enums::LaneObjectType::None;
        bool ChildUsesSharedAsset = false;
        std::int32_t ChildObjectAssetIndex = 0;
        std::int32_t ChildObjectCount = 0;
        float ChildObjectExtraOffset = 0;
        Brivo::GroupCurve GroupCurve = Brivo::GroupCurve::None;
        float ParentZBounds = 0;
        float ChildrenZBounds = 0;

        bool IsRandomized() const { return RandomizeLane; }
    };

    // A hole in the road: a box trigger centred in the block.
    struct LaneTrigger {
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
    };

    class BlockTemplate {
    public:
        BlockTemplate() = default;
        BlockTemplate(Enums::Site site, Brivo::BlockIdentifier blockIdentifier, Enums::BlockType blockType,
                      Enums::Site targetSite, Enums::Site targetSite2, Enums::BlockDifficulty blockDifficulty,
                      std::uint8_t minSpeed, std::uint8_t maxSpeed, bool endOfRoad, BlockFlags objectFlags,
                      std::int32_t blockLength, std::vector<LanePiece> lanePieces, std::vector<std::int32_t> terrainAssetIndexes,
                      std::vector<Prop> props, std::vector<LaneObject> laneObjects, std::vector<LaneTrigger> levelTriggers);

        bool UsedInGame = false;
        bool Editor_UsedLock = false;
        Enums::Site Site = Enums::Site::None;
        Brivo::BlockIdentifier BlockIdentifier = Brivo::BlockIdentifier::None;
        Enums::BlockType BlockType = Enums::BlockType::Default;
        // Transition blocks: where the block leads; a junction's first (or left) route.
        Enums::Site TargetSite = Enums::Site::None;
        // A two-sided junction's right route.
        Enums::Site TargetSite2 = Enums::Site::None;
        Enums::BlockDifficulty BlockDifficulty = Enums::BlockDifficulty::None;
        std::uint8_t MinSpeed = 0;
        // 0: no upper limit.
        std::uint8_t MaxSpeed = 0;
        bool EndOfRoad = false;
        BlockFlags objectFlags = BlockFlags::None;
        // In 6 m pieces.
        std::int32_t BlockLength = 0;
        std::vector<LanePiece> LanePieces;
        std::vector<std::int32_t> TerrainAssetIndexes;
        std::vector<Prop> Props;
        // An entry's index is its lane object's index in the road block.
        std::vector<LaneObject> LaneObjects;
        std::vector<LaneTrigger> LevelTriggers;

        // Run time, kept while the asset is loaded.
        bool DontPool = false;
        bool TransitionBlock = false;
        bool Mirrored = false;
        // i in the level group, -(i + 1) in the transition group.
        std::int32_t MyIndex = 0;

        bool IsJunction() const;
        // Ground height change in metres for a road of the given layer height.
        float GetHeightChange(float layerHeight) const;
        // The same with the level's own layer height.
        float GetHeightChange() const;
        void SetFlag(BlockFlags flag, bool value);
        // True when all bits of flag are set.
        bool GetFlag(BlockFlags flag) const;
        bool CanBeMirrored() const;
        float Length() const { return kPieceLength * static_cast<float>(BlockLength); }
    };

    // Registers "BlockGroupSO" and its fields for reading from data files.
    static void RegisterDataAssetType();

    std::string blockGroupName = "None";
    std::vector<BlockTemplate> Blocks;
};

}  // namespace Brivo
