#pragma once
// The scene component on a built block of track: a copy of the level's empty block template with
// holders for lane pieces, terrain, props, lane objects and hole triggers, filled by the block
// building jobs. It keeps the block's status, its live lane objects and collectables, and sends the
// collectables back to their pools when the block is left or removed.
//
// Status: None when created, Ready once bound to its promise (SetData), Active when the activation
// job finishes, ToBePooled or ToBeDestoyed when a junction turn disables it. The other states are
// never set on road blocks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/enums/LaneObjectType.h"
#include "core/enums/Site.h"
#include "core/pool/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SubtreeSnapshot.h"
#include "engine/scene/Transform.h"
#include "level/blocks/BlockGroupSO.h"
#include "level/combine/MeshCombiner.h"
#include "level/road/BlockPromise.h"
#include "level/road/ObjectStatus.h"
#include "core/enums/LANE.h"

class LaneAsset;

namespace engine {
class Object;
class SceneObject;
}  // namespace engine

namespace Varnel {
class JobQueue;
}  // namespace Varnel

namespace Brivo {

class LaneObject;
class Prop;

class RoadBlock : public engine::Component {
public:
    ObjectStatus MyStatus = ObjectStatus::None;
    std::shared_ptr<BlockGroupSO::BlockTemplate> MyBlockTemplate;
    std::shared_ptr<BlockPromise> MyBlockPromise;
    engine::Ref<engine::Transform> LaneHolder;
    engine::Ref<engine::Transform> TerrainHolder;
    engine::Ref<engine::Transform> PropsHolder;
    engine::Ref<engine::Transform> LaneObjectsHolder;
    engine::Ref<engine::Transform> LevelTriggersHolder;
    engine::Ref<engine::Transform> MyTransform;
    engine::Ref<engine::Transform> MyTerrain;
    bool Combined = false;
    bool CombineOngoing = false;
    bool ContainsRandomizedObjects = false;
    // On a junction's route (the junction itself included) rather than on the straight track.
    bool AlternativeRoute = false;
    // Same index as the template's lane-object entries; emptied when a collectable goes back.
    std::vector<engine::Ref<LaneObject>> MyLaneObjects;
    std::int32_t CountRegularCoins = 0;
    // Coin rows, double coins, the super-hero trail: put in later; none once returned.
    std::unique_ptr<std::vector<Varnel::Base::ObjectPool::ItemReference>> ExtraCollectables;
    // Made for this block and destroyed with it (the combined meshes).
    std::unique_ptr<std::vector<engine::Ref<engine::SceneObject>>> ExtraResources;
    std::unique_ptr<std::vector<engine::Ref<LaneObject>>> HidableCollectables;
    std::unique_ptr<std::vector<engine::Ref<LaneAsset>>> stuntAreas;
    // The stunt areas as built: leaving the road empties stuntAreas, a block laid again has them back.
    std::vector<engine::Ref<LaneAsset>> BuiltStuntAreas;
    // The meshes the building registered instead of instantiating; combined at activation.
    MeshCombiner::Request meshCombineGroupList;
    // -1 for a mirrored block.
    float LaneObjectPosMult = 1;
    // 0 not yet entered, 1 current block, 2 left through a transition.
    std::uint8_t PlayerVisitedBlock = 0;

    // What the building set up, in the order it did: a block used again replays the set-up over
    // these (the same draws a new block makes) instead of building anew. child is -1 for an object
    // the block record places itself.
    struct BuiltLaneObject {
        engine::Ref<LaneObject> object;
        std::int32_t record = 0;
        std::int32_t child = -1;
    };
    struct BuiltProp {
        engine::Ref<Prop> prop;
        std::int32_t record = 0;
    };
    std::vector<BuiltLaneObject> BuiltLaneObjects;
    std::vector<BuiltProp> BuiltProps;
    // The block as built and combined, taken when it first goes live; empty for a block that is
    // never parked.
    engine::SubtreeSnapshot BuiltState;
    // Taken from the block pool and not yet live again: the building jobs replay instead of build.
    bool Reused = false;

    // Running count of lane objects made in all blocks.
    static inline std::int32_t LaneObjectCounter = 0;

    // Registers "RoadBlock" with its holder fields, so the level scene can hold the empty block.
    static void RegisterComponentType();

    void Awake() override;
    void OnDestroy() override;

    // Lets go of its promise once off the road; what it built stays.
    void ReleaseFromRoad();
    // Puts what it built back as first built and combined, every lane object as new; false when a
    // part of it is gone and it cannot be used again.
    bool ResetForReuse();

    // Binds the block to its promise, sets it Ready and names it "Block_<identifier>_<n>[_mirror]".
    void SetData(const std::shared_ptr<BlockPromise>& blockPromise);
    // Queues the four building jobs, in build order.
    static void SetupWithTemplate(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex, bool insertAfterCurrent,
                                  const std::shared_ptr<BlockPromise>& blockPromise, bool forEditing, Enums::Site nextSite);
    void SetupLaneObject(bool forEditing, engine::Transform* objTrans, const BlockGroupSO::LaneObject& record,
                         std::int32_t laneObjectIndex, Enums::Site site, std::uint8_t randomGenIndex, float speed,
                         bool groupChild, std::int32_t groupChildIndex);
    glm::vec3 ModifyLaneobjectPosition(glm::vec3 pos) const;
    glm::vec3 ModifyLaneobjectRotationEuler(glm::vec3 rot) const;
    static ::Enums::LANE GetLaneWithLaneIndex(std::int32_t laneCount, std::int32_t laneIndex);
    Varnel::Base::ObjectPool* GetObjectPool(Enums::LaneObjectType type) const;
    // How many lane-object collectables went back; checkMissedOnly leaves every collectable in place.
    std::int32_t ReturnCollectablesToPool(bool checkMissedOnly);
    void ReturnCollectableToPool(LaneObject& laneObject);
    void CollectableMissed(Enums::LaneObjectType, glm::vec3) {}
    void SetAsDefaultRoute();
    void FixAllItemPositionsInPool();
    void RotateCollectables();
    void ChangeHidableCollectablesVisibility(const engine::SceneObject* ignore);
    void CheckAlreadyCollectedLetters(const std::vector<char16_t>& letters, const LaneObject* ignoreLaneObject);
    // Collectables the template places: 1 per single object, ChildObjectCount per group.
    std::int32_t CountCollectables() const;
};

}  // namespace Brivo
