#pragma once
// The meta scene's town repair. Two mechanisms share the data asset: the fixable objects, laid out
// for a target count of fixes by a build routine (with a dust cloud and short waits while a repair
// is shown), and the repair levels bought with resources, each telling which repairable objects
// stand in the town; buying one animates the newly shown object, buying the last one powers the
// town up. Levels done is the player data's count of repair levels bought.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "level/context/RunResources.h"
#include "scenes/town/RepairEffectType.h"
#include "core/enums/RepairableType.h"

namespace Brivo {

class EffectPlayer;
class MissionFixesAsset;
class RepairableObject;

class MissionFixes : public engine::Component {
public:
    using RepairEffectType = Brivo::RepairEffectType;

    struct Repair {
        bool Enabled = true;
        Brivo::RepairableType RepairableType = Brivo::RepairableType::None;
        engine::Ref<RepairableObject> Instance;
    };
    using RepairMap = std::unordered_map<Brivo::RepairableType, Repair, RunResources::RepairableTypeComparer,
                                         RunResources::RepairableTypeComparer>;

    // Levels done from which the view starts in the basement (the ground is open).
    static constexpr std::int32_t kBasementLevel = 8;

    static inline engine::Ref<MissionFixes> instance;

    // Serialised (authored in the scene).
    // Template key of the dust cloud (without extension).
    std::string BuildDustParticleEffect;
    glm::vec3 ParticleEffectOffset{0.0f};
    // When not authored, the asset registry's.
    std::shared_ptr<Brivo::MissionFixesAsset> MissionFixesAsset;
    std::vector<engine::Ref<engine::Transform>> FixingPositions;
    engine::Ref<engine::Transform> RepairablesPosition;
    engine::Ref<RepairableObject> groundAnimator;

    engine::RoutineHandle BuildHandle;
    bool Building = false;
    bool Fixing = false;
    std::int32_t TargetFixesCount = 0;
    // Made by the first CheckRepairables.
    std::unique_ptr<RepairMap> Repairs;

    static void Register();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // One more fix is wanted; the build routine starts unless it runs.
    virtual void TestFixes();
    // Buys and shows the next repair level; false when nothing was bought.
    virtual bool TryToDoRepairs();
    // Claims the completed missions and lays the fixables out for the new count.
    void StampCardClosed();
    // The fixables laid out at once for the target count, then the build routine.
    void CheckAssets();
    void CheckRepairablesAnims(bool animate, RepairableObject* disappearObj);
    // Lays the town out for the levels done; true when a new object's level sequence started.
    bool CheckRepairables(bool animateNew, RepairableObject* disappearObj);
    void PlayNewBuildSequence(RepairableObject* appearObj, RepairableObject* disappearObj);
    EffectPlayer* PlayRepairableEffect(RepairEffectType effect, RepairableObject* obj);
    // Basement view from 8 levels done until the last one is bought, surface view otherwise; true
    // when the view moved from the surface to the basement now.
    bool CheckMetaCamera();

    // The placed instance of that type; none when it is not placed.
    RepairableObject* PlacedInstance(Brivo::RepairableType type) const;
    // Template key of a repair effect (without extension).
    static std::string GetRepairEffectPath(RepairEffectType effect);

private:
    std::int32_t LevelsDone() const;
    std::int32_t LevelCount() const;
    void PlaceFixable(std::size_t index);
    engine::Routine BuildRoutine();
    engine::Routine LevelSequence(engine::Ref<RepairableObject> appearObj, engine::Ref<RepairableObject> disappearObj);
    engine::Routine EndSequence();
    void StartBuild();
    bool EnsureDustCloud(std::vector<engine::Ref<engine::Transform>>& clouds, float& buildingTime);
};

}  // namespace Brivo
