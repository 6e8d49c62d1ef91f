#pragma once
// The component on every object a road block places on a lane: obstacles, ramps, moving vehicles,
// trigger volumes and collectables. A pooled instance is set up from its block's record, initialised
// when the block goes live, steps while it moves or reacts to the approaching player, and is detached
// (AboutToReturnToPool) before its pool item goes back.
//
// A template may lack parts the steps read (collider, collider holder, graphics, animator): such an
// object is reported once per use with its block and the step that needed the part is skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/enums/AudioEffectClips.h"
#include "core/enums/EffectType.h"
#include "core/enums/LaneObjectType.h"
#include "core/pool/ObjectPool.h"
#include "core/enums/EffectTemplates.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "level/blocks/BlockGroupSO.h"
#include "level/blocks/GroupCurve.h"
#include "level/blocks/LAYER.h"
#include "level/blocks/LaneObjectGroupType.h"
#include "playerdata/tables/POWERUPSPAWNGROUP.h"
#include "level/objects/HOLESIZE.h"
#include "level/objects/LaneObjectDestroyType.h"
#include "level/objects/LaneObjectHeight.h"
#include "level/road/MovementDirection.h"

class ShaderValuesSetter;

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class Renderer;
class Transform;
}  // namespace engine

namespace Brivo {

class BaseMovementController;
class CurveController;
class GeneralConfigsAsset;
class MoveTowardsTarget;
class RoadBlock;

class LaneObject : public engine::Component {
public:
    using EffectType = Enums::EffectType;

    // --- authored in the template ---
    Enums::LaneObjectType ObjectType = Enums::LaneObjectType::None;
    LaneObjectGroupType GroupType = LaneObjectGroupType::SingleObject;
    LaneObjectDestroyType destroyType = LaneObjectDestroyType::Default;
    EffectTemplates HitEffect = EffectTemplates::None;
    AudioEffectClips SoundEffect = AudioEffectClips::None;
    AudioEffectClips SoundEffectOnReact = AudioEffectClips::None;
    engine::Ref<engine::Transform> LaneObjectGraphics;
    engine::Ref<engine::Collider> MyCollider;
    // Its z is the object's reference z.
    engine::Ref<engine::Transform> MyColliderHolder;
    engine::Ref<engine::Transform> RampCollider;
    engine::Ref<engine::Transform> Shadow;
    Brivo::LaneObjectHeight LaneObjectHeight = Brivo::LaneObjectHeight::Ignore;
    std::uint8_t LaneObjectWidth = 1;
    HOLESIZE HoleSize = HOLESIZE::NoHole;
    // Left as authored: no automatic collider sizing.
    bool CustomShape = false;
    engine::Ref<ShaderValuesSetter> MyShaderValueSetter;
    engine::Ref<engine::Renderer> RandomizeColorRenderer;

    // --- run time ---
    glm::vec3 TargetWorldPosition{0.0f};
    glm::vec3 InitialLocalPosition{0.0f};
    std::int32_t ExtraCoinsOnDestroy = 0;
    engine::Ref<engine::Transform> MyTransform;
    engine::Ref<RoadBlock> myRoadBlock;
    engine::Ref<RoadBlock> originalRoadBlock;
    engine::Ref<LaneObject> MyParentObject;
    std::int32_t MySiblingIndex = -1;
    bool isChild = false;
    std::vector<engine::Ref<LaneObject>> MyChildObjects;
    // None for an object that does not come from a pool.
    Varnel::Base::ObjectPool::ItemPtr MyPoolItem;
    // 0 layout objects; 1 double-coins coins, 2 coins out of a destroyed obstacle, 3 flight coins.
    std::uint8_t isExtraCollectable = 0;

    // --- reaction to the approaching player (authored) ---
    EffectType ObstacleEffectType = EffectType::None;
    EffectTemplates ParticleEffect = EffectTemplates::None;
    engine::Ref<engine::Animator> EffectAnimator;
    bool EffectTriggeredByCol = false;
    bool TriggeredOnce = false;
    float MinimumReactDist = 0;
    // Seconds between distance checks.
    float ReactionSpeed = 0.2f;
    float DistanceBetweenEffects = 0;
    std::int32_t BreakPoint = 0;
    float ReactToPlayerDist = 0;

    // --- own movement (from the block record) ---
    float MovementSpeed = 0;
    Brivo::MovementDirection MovementDirection = Brivo::MovementDirection::None;
    // A sideways mover ends its approach this much earlier; negative: any mover runs on past its target.
    float StoppingDistance = 0;
    float InteractDistance = 5;
    bool GroupParent = false;
    GroupCurve groupCurve = GroupCurve::None;
    POWERUPSPAWNGROUP spawnGroup = POWERUPSPAWNGROUP::None;
    engine::RoutineHandle flyOffRoutineHandle;
    // Its fly-to-target mover, or none.
    std::shared_ptr<MoveTowardsTarget> moveTowardsTarget;
    bool IsFirstInit = true;
    float m_ReactionSpeed = 0;
    bool m_triggered = false;
    EffectType m_nextEffectType = EffectType::None;
    bool ShadowDisabled = false;
    bool updatePaused = false;

    static const std::int32_t ResetId;
    static const std::int32_t MovingId;

    // Registers "LaneObject" and its authored fields for templates.
    static void RegisterComponentType();

    // --- set-up and pooling ---
    void Setup(RoadBlock* roadBlock, std::int32_t index, const BlockGroupSO::LaneObject& laneObject, bool isChildObject,
               LaneObject* objectParent);
    void SetChild(std::int32_t childIndex, LaneObject* childObject);
    void Init(bool canMove);
    void CheckIfNeedToUpdate();
    // The block argument is not read: the object knows its owner.
    void AboutToReturnToPool(RoadBlock* roadBlock);
    void AboutToReturnToPool(RoadBlock& roadBlock) { AboutToReturnToPool(&roadBlock); }
    void ClearMoveTowards();
    // A block used again: stops what the last use started (movers, a fly-off) and forgets what it
    // learnt, before the block puts its objects back as built.
    void ResetForReuse();
    // After the block put its objects back: the collider shape, the step switch and the animator as
    // a new object has them.
    void AfterReuseRestore();
    void SetMyBlock(RoadBlock* roadBlock);
    const std::vector<engine::Ref<LaneObject>>& GetChildren() const { return MyChildObjects; }

    // --- reactions ---
    void TriggerEffect(EffectType effectType, bool fastforwrdEffect);
    // The authored distance grown with the current speed step over the starting speed.
    static float GetAdjustedReactToPlayerDist(float originalReactToPlayerDist);

    // --- the character's hits and the obstacle's end (LaneObjectHits.cpp, LaneObjectFlyOff.cpp) ---
    // A sweep hit of the character: ignored, a side collision or a head-on collision, called back on
    // the controller; a head-on hit pushes the character back without power, else ends the obstacle.
    void ProcessHit(BaseMovementController& charController, const engine::RaycastHit& hit);
    // Smashed by the giant character: its sound and the object's reaction.
    void ProcessHitOwnerByBrooster();
    // Default or FlyOff, no ramp, neither a trigger volume nor the super-hero pick-up.
    bool CanBeDestroyed() const;
    void PlayDestroyEffect();
    // The destruction coins, doubled while the double-coins power-up runs.
    void SpawnCoinsFromThisObject();
    // Tumbles off the track for 2 s out of its block with its colliders off; a second call while it
    // flies does not restart it (silent with warnIfDouble, else logged).
    void FlyOff(bool playDestroyEffect, bool warnIfDouble);
    // Parks the object 100 behind the player, back in its block with its colliders on.
    void FlyOffEnd();
    bool IsFlyingOff() const { return !flyOffRoutineHandle.IsEmpty(); }

    // --- shape ---
    void RotateRampToScale(float scale);
    static void GetScaledRampRotation(float scale, glm::vec3 rampPosition, glm::vec3 frontPosition,
                                      glm::vec3& rampLocalEulerAngles, glm::vec3& rampColliderSize);
    void CalculateAndSetColliderSize(engine::Collider* collider, std::uint8_t obstacleWidth, Brivo::LaneObjectHeight obstacleHeight,
                                     HOLESIZE holeSize);
    static void CalculateColliderSize(const engine::BoxCollider& collider, std::uint8_t obstacleWidth,
                                      Brivo::LaneObjectHeight obstacleHeight, HOLESIZE holeSize, glm::vec3& size, glm::vec3& center);
    static void CalculateColliderSize(glm::vec3 oldSize, glm::vec3 oldCenter, std::uint8_t obstacleWidth,
                                      Brivo::LaneObjectHeight obstacleHeight, HOLESIZE holeSize, glm::vec3& size, glm::vec3& center);
    static float GetHeight(Brivo::LaneObjectHeight obstacleHeight);
    LAYER GetTopLayer() const;
    glm::vec3 GetCurvedChildOffset(std::int32_t childIndex, float speed) const;
    void EnableColliders(bool enable);
    bool IsMovingObject() const;
    bool IsCollectable() const;
    void DisableShadow();
    void RandomizeColor(engine::Renderer* renderer);

    // --- positions ---
    glm::vec3 GetCenterPosition() const;
    glm::vec3 GetFrontPosition() const;
    glm::vec3 GetBackPosition() const;
    glm::vec3 GetTopPosition() const;
    glm::vec3 GetBottomPosition() const;
    glm::vec3 ObstacleCenter() const;
    glm::vec3 ObstacleSize() const;

    // --- engine hooks ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The object's path and its block's, for messages.
    std::string PathText() const;
    std::string BlockPathText() const;

private:
    enum class Part : std::uint8_t { Collider, ColliderHolder, Graphics, Ramp };
    // Logs once per use that `part` is missing for `step`; false when missing.
    bool Require(bool present, Part part, const char* step) const;
    void Move(float playerSpeed);
    void React();
    float PlayTimedParticleEffect(engine::Transform* followTarget, bool setLocalRotation);
    float PlayAnimation(const char* trigger, bool fastForward);
    // target.z − player z − (holder z − own z); the reaction's distance to the player.
    float DistanceToPlayer(float playerZ) const;
    bool AlternativeRouteBlock() const;

    // Puts back what a use changed on the template's parts, so a reused object starts as a new one.
    void CaptureAuthoredState();
    void RestoreAuthoredState();

    // Stops the object's own step; a flight already under way keeps its mover.
    void SwitchOffUpdates();

    // Missing parts already reported in this use (bits by part).
    mutable std::uint32_t reportedMissing_ = 0;
    bool switchingOffUpdates_ = false;
    // As authored, captured on creation: a use moves the graphics, rescales the holder, reshapes the
    // ramp and may switch the holder and the shadow off.
    struct Authored {
        bool captured = false;
        glm::vec3 graphicsLocalPosition{0.0f};
        glm::vec3 holderLocalScale{1.0f};
        bool holderActive = true;
        bool shadowActive = true;
        glm::vec3 rampLocalPosition{0.0f};
        glm::vec3 rampLocalEuler{0.0f};
        glm::vec3 rampSize{1.0f};
    } authored_;
};

}  // namespace Brivo
