#pragma once
// The one object through which the run talks to the player character. It owns the three movement
// modes and keeps exactly one of them active by the level's game mode, hands touch input to it,
// turns obstacle hits into life and power loss, decides death, offers the revive, ends the run, keeps
// the invulnerability timer and plays the giant-mode scaling. One per run, on the player object;
// main thread only. The operations the input layer and tests stand behind are virtual.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/enums/Character.h"
#include "core/enums/SWIPETYPE.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "core/enums/BlockIdentifier.h"
#include "playerdata/tables/AccessoryType.h"
#include "playerdata/tables/VehicleType.h"
#include "runmodes/PathSlice.h"
#include "runner/BaseMovementController.h"

namespace engine {
class Animator;
class AnimationClip;
class ImpulseSource;
class Material;
class RuntimeAnimatorController;
class SceneObject;
}  // namespace engine

namespace Brivo {

class GeneralRunner;
class WallClimber;
class SuperFlyer;
class LaneObject;
class LevelTrigger;
class EnergyController;
class CharacterModelAsset;

class MainCharacterController : public engine::Component {
public:
    enum class CharacterState : std::int8_t { Alive = 0, Dead = 1, Paused = 2 };
    enum class EndGameSituation : std::int8_t {
        None = 0,
        Collision = 1,
        Drop = 2,
        MissionTargetReached = 3,
        MissionOutOfEnergy = 4,
    };

    // --- fields, in declaration order ---
    engine::Ref<engine::Transform> Visuals;
    engine::Ref<engine::Transform> MainModel;
    engine::Ref<engine::Transform> BackpackBone;
    engine::Ref<engine::Transform> Antenna;
    engine::Ref<engine::Transform> HeadAccessory;
    engine::Ref<engine::Transform> CharacterWeapon;
    engine::Ref<engine::Transform> LeftHand;
    engine::Ref<engine::Transform> RightHand;
    engine::Ref<engine::Transform> GasMaskParent;
    engine::Ref<engine::Transform> CapeParent;
    engine::Ref<engine::Transform> VehicleParent;
    engine::Ref<engine::Transform> GunParent;
    engine::Ref<engine::Transform> SwordParent;
    engine::Ref<engine::Animator> CapeAnimator;
    engine::Ref<engine::Animator> ItemHighJumpLeft;
    engine::Ref<engine::Animator> ItemHighJumpRight;
    engine::Ref<engine::Animator> VehicleAnimator;
    // Lives beside the character, not under it, so it travels with it and dies with it.
    engine::Ref<engine::Transform> Shadow;
    engine::Ref<engine::Transform> CurrentAccessory;
    engine::Ref<engine::Transform> CurrentAccessoryRenderer;
    engine::Ref<GeneralRunner> generalRunner;
    engine::Ref<WallClimber> WallRunner;
    engine::Ref<SuperFlyer> SuperHeroRunner;
    engine::Ref<engine::Animator> MyAnimator;
    engine::Ref<engine::Transform> MyTransform;
    // Never empty after creation while the template carries its runner.
    engine::Ref<BaseMovementController> ActiveController;
    engine::Ref<BaseMovementController> PreviousController;
    engine::Ref<LevelTrigger> GameModeActivator;
    CharacterState MyState = CharacterState::Alive;
    Enums::Character currentCharacter = Enums::Character::None;
    AccessoryType currentAccessoryType = AccessoryType::None;
    VehicleType currentVehicleType = VehicleType::None;
    engine::Ref<engine::ImpulseSource> cameraImpulseSource;
    bool FullHitOn = false;
    bool PartialHitOn = false;
    float FullHitTime = 0;
    float PartialHitTime = 0;
    float HitDuration = 2;
    ::Enums::SWIPETYPE lastSwipeType = ::Enums::SWIPETYPE::None;
    bool trackStuntLaneMisses = false;
    bool stuntLaneMissed = false;
    bool isInvulnerable = false;
    bool IsHolding = false;
    int Step = 0;
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<std::shared_ptr<engine::Material>> originalMaterials;
    static int ShaderId_LightDirection;
    static int ShaderId_LightColor;
    static int ShaderId_LightAmbient;
    engine::RoutineHandle AccessoryLoaderHandle;
    engine::RoutineHandle InvulnerabilityHandle;

    MainCharacterController();

    // The authored fields of the character template.
    static void Register();

    // --- life cycle ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- life state: setting it pauses or resumes the energy meters ---
    CharacterState State() const { return MyState; }
    void SetState(CharacterState state);
    // The run is handed to the player: alive, power full and the meters running. The start-up
    // calls it at the hand-over, so the meters never depend on which first-frame hook ran first.
    void HandOverRunToPlayer();

    // --- modes ---
    void DisableAllControllers();
    void DisableCharacter();
    void EnableCharacter();
    void CheckGameMode(float changeDistance);
    void ChangeActiveController(BaseMovementController* nextActiveController, float changeDistance,
                                bool changeCurveSettings);

    // --- input ---
    // The larger axis decides, x on a tie: Right or Left, else Up (jump) or Down (slide); a slide
    // also ends a hold.
    virtual ::Enums::SWIPETYPE HandleSwipeInput(float distanceX, float distanceY);
    // True only on the call that starts an accepted hold.
    virtual bool HandleHold();
    virtual void HandleTapStart() {}
    virtual void HandleTapEnd();
    void CheckKeyboardInput();

    // --- damage and life ---
    void HeadOnCollision(LaneObject* obstacle);
    void SideCollision(LaneObject* obstacle);
    // True when the hit killed the character.
    bool TakeDamageFromCollision(LaneObject* obstacle, int obstacleDamage, bool isNeedDestroyObstacle);
    void InitCharacterLife();
    void ZeroEnergy(EndGameSituation situation);
    void ContinueRun();
    void EndRun();
    void ShowContinueRunPanel();
    void ShowGameOverPanel();
    void SetInvulnerable(float duration) { SetInvulnerable(true, duration); }
    // Duration 0 with true: invulnerable until cleared.
    void SetInvulnerable(bool invulnerable, float duration);
    bool IsInvulnerable() const { return isInvulnerable; }
    void SetIsInvulnerable(bool value) { isInvulnerable = value; }
    engine::Routine Invulnerability(float duration);
    void CheckFullHitState();
    void CheckPartialHitState();

    // --- speeds ---
    float GetMovementSpeed() const;
    float GetDefaultModeMovementSpeed() const;
    float GetBaseMovementSpeed() const;
    float GetDefaultModeBaseMovementSpeed() const;
    void SetSpeed(int step) { static_cast<void>(step); }

    // --- safe lanes and warps (MainCharacterControllerSafeLane.cpp, ...SafeSpot.cpp, ...Warp.cpp) ---
    // The lane queries' answer: the lane to take, or, when none is free, whether the obstacle ahead
    // is to be jumped or slid under; isBad marks a blocked lane.
    struct SafeLane {
        ::Enums::LANE lane = ::Enums::LANE::Middle;
        bool needToJump = false;
        bool needToSlide = false;
        bool isBad = false;
        SafeLane() = default;
        SafeLane(::Enums::LANE laneValue, bool needToJumpValue, bool needToSlideValue, bool isBadValue)
            : lane(laneValue), needToJump(needToJumpValue), needToSlide(needToSlideValue), isBad(isBadValue) {}
    };
    // Metres of good ground left ahead of posZ in a grid cell (for rows 1 and 2 with allowSearchBelow
    // no more than in the row-0 cell beneath); -1 outside the grid or without a slice there. A free
    // slice that ends at a trigger counts as at least minDistanceOnTrigger.
    static float LaneSafeDistanceLeft(int row, int col, float posZ, bool allowSearchBelow, float minDistanceOnTrigger);
    // Metres left in whatever slice holds posZ, with its kinds; -infinity (Bad, None) when none does.
    float GetSliceDistanceLeft(int row, int col, float posZ, PathSliceFieldType& fieldType, PathSliceForceChange& forceChange) const;
    // Index and value of the largest element, the lowest index on ties; -1 for an empty span.
    static int GetBestIndex(std::span<const float> arr, float& bestValue);
    // Warps to the best nearby cell with free road ahead (sideways, above, or a little behind); a
    // logged error and no move when there is none. Nothing in the wall-run modes or during a
    // lane-height change.
    void MoveToSafeLane(bool allowMoveForward, bool allowDoubleLaneChange);
    // Warps to the first spot ahead with 20 m of free road (on the ground or on top of a solid
    // obstacle); each repetition after landing on a hole lowers safetyCounter.
    void MoveToSafeContinueSpot(int safetyCounter);
    // Puts the character on the ground found below pos in lane col - 1 (row is not used); only in
    // the Default and RailSlide modes.
    void WarpToPos(glm::vec3 pos, int row, int col, int safetyCounter);
    // Lane advice for the autopilot.
    SafeLane GetSafestLane(engine::Transform* transformObj, ::Enums::LANE currentLane, float minDistance);
    // What lies ahead on the ground mask in a lane; no collider when nothing.
    engine::RaycastHit RaycastObjectInLane(::Enums::LANE lane, glm::vec3 pos, float distance) const;
    SafeLane GetSafeLaneBoxCast(float checkDistance);
    // The active collectables ahead in all lanes within range, each once, in hit order.
    std::vector<LaneObject*> GetCollectablesInFront(float range);

    // --- other operations ---
    void Continue();
    bool IsLaneHeightChangeOngoing() const;
    float PlayAnimation(const std::string& stateName, const std::string& clipName);
    void GeneralConfigsReload();
    void EnterBroosterMode(float scale, float colHeight, float colWidth);
    void QuitBroosterMode();
    void StartAutopilot();
    void StopAutopilot();
    void AutoResumeRun() {}
    // Runs `routine` on this component, then completes `completion`, so an awaiting caller learns
    // of its end.
    engine::Routine RunRoutine(engine::Routine routine, engine::TaskSource<> completion);

    // --- appearance (MainCharacterControllerAppearance.cpp, MainCharacterControllerVehicle.cpp) ---
    // The material slots: body, head accessory, antenna, the two pogostick items' renderers, the
    // weapon and the worn accessory's renderer.
    static constexpr int kMaterialSlots = 7;
    // The equipped vehicle's root under VehicleParent; empty without one.
    engine::Ref<engine::Transform> CurrentVehicle;

    // The character's model record; null (without a message) when the registry has none.
    static const CharacterModelAsset* ModelAssetOf(Enums::Character character);
    // An animator controller by content key; a key that does not load is reported, null.
    static std::shared_ptr<engine::RuntimeAnimatorController> LoadController(const std::string& key);

    // Dresses the character from its model asset; None means the selected character.
    void HandleCharacterAppearance(int missionGoal, Enums::Character character, AccessoryType accessoryType,
                                   bool checkMainModelMaterial);
    void SetAnimatorStatesForAccessory(AccessoryType accessoryType);
    void InitMaterials();
    void GetMaterialFromTransform(int index, engine::Transform* tr);
    // The copy made for the first slot whose source is originalMaterial; null when none.
    std::shared_ptr<engine::Material> TryGetAlreadyInstantiatedMaterial(
        const std::shared_ptr<engine::Material>& originalMaterial) const;
    void CharacterAppearanceAboutToChange();

    // The direction is negated before it reaches the shader.
    void SetLightingValues(glm::vec4 lightDir, glm::vec4 lightColor, glm::vec4 ambientColor);
    void SetLightingValuesMenu();
    // Blends from the menu light to the given one by elapsed (clamped for the light only).
    void SetLightingValuesLerpFromMenu(glm::vec4 lightDir, glm::vec4 lightColor, glm::vec4 ambientColor,
                                       float elapsed);

    // Asset keys of the loaders: "Accessories/" and "Vehicles/" + the member name.
    static std::string AccessoryKey(AccessoryType type);
    static std::string VehicleKey(VehicleType type);
    void LoadAccessory(AccessoryType type);
    engine::Routine AccessoryLoader(AccessoryType type);
    void LoadVehicle(VehicleType vehicleType, engine::Transform* parent, glm::vec3 position);
    engine::Routine VehicleLoader(VehicleType vehicleType, engine::Ref<engine::Transform> parent, glm::vec3 position);
    // The vehicle inside a placed holder: its first child's first child; null when absent.
    static engine::Transform* GetVehicleFromHolder(engine::Transform* holder);
    void EquipVehicle(engine::Transform* vehicle, VehicleType vehicleType);
    void HandleVehicleAppearance(engine::Transform* vehicle, VehicleType vehicleType);
    void DestroyVehicle();

    void SetCapeTrigger(std::int32_t triggerID);
    void SetCapeTrigger(const std::string& triggerName);
    void SetCapeBool(std::int32_t boolID, bool boolValue);
    void SetItemHighJumpAnimTrigger(std::int32_t triggerId);
    void SetItemHighJumpEnabled(bool enabled);
    void SetScale(float scale);
    void InitScale();
    void EnableShadow(glm::vec3 shadowPos);
    void DisableShadow();
    void OverrideAnim(const std::string& clipToOverride, std::shared_ptr<engine::AnimationClip> newClip);
    void OverrideAnimatorClips(Enums::Character character);

    // --- mission goals and the end of a run (MainCharacterControllerMission.cpp) ---
    // A reached mission goal completes a stage; true when it completed the mission and the
    // victory sequence started.
    virtual bool IsWinConditionReached(EndGameSituation situation);
    void WinConditionReached(EndGameSituation situation);
    void PlayMissionVictorySequence();
    engine::Routine MissionVictorySequence();
    // True when the speed step already meets the mission's minimum; otherwise raises it there.
    bool CheckMinSpeedReached();
    void IncreaseSpeed(bool checkMinSpeed);
    void LoadMissionCompletedMenu();
    // The settlement panel with this run's result; every run end goes through it.
    static void OpenSettlementPanel();
    // An ending that runs the character into the given end block (MainCharacterControllerEndBlock.cpp):
    // under a white flash the track is rebuilt at the origin with the end block (behind a site
    // entrance when the fog shows another site), the character put on its middle lane, and once the
    // flash fades it runs on until the block's end trigger or, past most of the block, stops.
    engine::Routine MoveToEndBlock(BlockIdentifier blockIdentifier);
    engine::RoutineHandle MissionVictoryHandle;

private:
    static EnergyController* Energy();
};

}  // namespace Brivo
