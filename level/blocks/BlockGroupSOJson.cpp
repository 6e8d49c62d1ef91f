// How a block group reads from and writes to its data file; field names as declared.
#include <nlohmann/json.hpp>

#include "engine/assets/DataAssetRegistry.h"
#include "engine/scene/TemplateFormat.h"
#include "level/blocks/BlockGroupSO.h"

// Vectors inside block records are arrays of exactly three numbers, as everywhere in content.
template <>
struct nlohmann::adl_serializer<glm::vec3> {
    // The three components are filled through a pointer to the first one, which works because glm
    // stores x, y and z next to each other. This specialisation has to stand above the macros
    // below, whose generated code needs it wherever a field is a vec3.
    static void from_json(const nlohmann::json& j, glm::vec3& v) { engine::detail::ReadFloats(j, &v[0], 3); }
    static void to_json(nlohmann::json& j, const glm::vec3& v) { j = engine::detail::WriteFloats(&v[0], 3); }
};

namespace Brivo {

using BG = BlockGroupSO;
// The macros use the member names as JSON keys, so renaming a member changes the data format. A
// key absent on reading takes its value from a default-constructed object: {"AssetIndex": 4}
// leaves LayerMultiplier at its default. Inner records come before the records that hold them, so
// their conversions are known by then.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BG::LanePart, AssetIndex, LayerMultiplier)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BG::LanePiece, LaneParts)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BG::Prop, PropType, DisableShadow, LocalPosition, LocalRotation, LocalScale)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BG::LaneObject, GroupType, ObjectType, UsesSharedAsset, ObjectAssetIndex,
                                                RandomizeLane, DisableShadow, Lane, Layer, Width, CustomPosition, Position,
                                                Rotation, Scale, ReactToPlayedDist, CannotCollide, MovementDirection,
                                                MovementSpeed, StoppingDistance, ChildObjectType, ChildUsesSharedAsset,
                                                ChildObjectAssetIndex, ChildObjectCount, ChildObjectExtraOffset, GroupCurve,
                                                ParentZBounds, ChildrenZBounds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BG::LaneTrigger, center, size)
// The run-time fields are not authored and not written.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BG::BlockTemplate, UsedInGame, Editor_UsedLock, Site, BlockIdentifier,
                                                BlockType, TargetSite, TargetSite2, BlockDifficulty, MinSpeed, MaxSpeed,
                                                EndOfRoad, objectFlags, BlockLength, LanePieces, TerrainAssetIndexes, Props,
                                                LaneObjects, LevelTriggers)

void BlockGroupSO::RegisterDataAssetType() {
    // The keys here are spelled out by hand, so renaming a member leaves its key alone, unlike
    // with the macros above.
    engine::RegisterDataAsset<BlockGroupSO>("BlockGroupSO")
        .Field("blockGroupName", &BlockGroupSO::blockGroupName)
        .Field("Blocks", &BlockGroupSO::Blocks);
}

}  // namespace Brivo
