// The facade's life cycle, life state, input and small operations. Modes and speeds are in
// MainCharacterControllerModes.cpp, damage and death in MainCharacterControllerDamage.cpp, the
// appearance hooks in MainCharacterControllerAppearance.cpp.
#include "runner/MainCharacterController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/cameras/ImpulseSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "playerdata/host/PlayerDataHost.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "runmodes/AutopilotController.h"
#include "runmodes/MissionObject.h"
#include "runmodes/PathSliceBuilder.h"
#include "runmodes/TutorialSystem.h"
#include "runmodes/SuperFlyer.h"
#include "runmodes/WallClimber.h"
#include "runner/GeneralRunner.h"
#include "core/animation/AnimatorExtensions.h"

namespace Brivo {

// Shared by all instances; 0 means not looked up yet. The first constructor fills all three
// together, so testing one of them is enough.
int MainCharacterController::ShaderId_LightDirection = 0;
int MainCharacterController::ShaderId_LightColor = 0;
int MainCharacterController::ShaderId_LightAmbient = 0;

namespace {

using RUNTIMESTAT = Enums::RUNTIMESTAT;

// Without loaded configs, the default of a freshly built asset applies, so callers get a usable
// scale early on. MaxPower falls back the same way.
float CharacterScale() {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? configs->CharacterScale : GeneralConfigsAsset{}.CharacterScale;
}

std::int32_t MaxPower() {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? configs->MaxPower : GeneralConfigsAsset{}.MaxPower;
}

}  // namespace

MainCharacterController::MainCharacterController() {
    // Here rather than at static initialisation, which may run before the shader registry's.
    if (ShaderId_LightDirection == 0) {
        ShaderId_LightDirection = engine::Shader::PropertyToID("_LightDirection");
        ShaderId_LightColor = engine::Shader::PropertyToID("_LightColor");
        ShaderId_LightAmbient = engine::Shader::PropertyToID("_LightAmbient");
    }
    // Delayed calls go by name.
    RegisterMethod("ShowContinueRunPanel", [this] { ShowContinueRunPanel(); });
    // The string is the lookup key, so it must match the name given to the delayed call exactly.
    RegisterMethod("ShowGameOverPanel", [this] { ShowGameOverPanel(); });
}

void MainCharacterController::Register() {
    using M = MainCharacterController;
    // The strings are the names the authored template is matched by, so renaming a member should
    // leave its string alone. Fields set at run time, such as the current accessory and the active
    // controller, are not listed.
    engine::RegisterComponent<MainCharacterController>("MainCharacterController")
        .Field("Visuals", &M::Visuals)
        .Field("MainModel", &M::MainModel)
        .Field("BackpackBone", &M::BackpackBone)
        .Field("Antenna", &M::Antenna)
        .Field("HeadAccessory", &M::HeadAccessory)
        .Field("CharacterWeapon", &M::CharacterWeapon)
        .Field("LeftHand", &M::LeftHand)
        .Field("RightHand", &M::RightHand)
        .Field("GasMaskParent", &M::GasMaskParent)
        .Field("CapeParent", &M::CapeParent)
        .Field("VehicleParent", &M::VehicleParent)
        .Field("GunParent", &M::GunParent)
        .Field("SwordParent", &M::SwordParent)
        .Field("CapeAnimator", &M::CapeAnimator)
        .Field("ItemHighJumpLeft", &M::ItemHighJumpLeft)
        .Field("ItemHighJumpRight", &M::ItemHighJumpRight)
        .Field("VehicleAnimator", &M::VehicleAnimator)
        .Field("Shadow", &M::Shadow)
        .Field("generalRunner", &M::generalRunner)
        .Field("WallRunner", &M::WallRunner)
        .Field("SuperHeroRunner", &M::SuperHeroRunner)
        .Field("MyAnimator", &M::MyAnimator)
        .Field("cameraImpulseSource", &M::cameraImpulseSource)
        .Field("HitDuration", &M::HitDuration);
    // The other run components are registered along with the character, so one call covers them.
    WallClimber::Register();
    SuperFlyer::Register();
    PathSliceBuilder::Register();
    MissionObject::Register();
    AutopilotController::Register();
}

// Null without a level or while the level has no energy controller; callers must check.
EnergyController* MainCharacterController::Energy() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->energyController.Get() : nullptr;
}

// --- life cycle ---

void MainCharacterController::Awake() {
    // A source on the same object replaces the authored reference; without one, the authored
    // reference stays.
    if (auto* source = gameObject()->GetComponent<engine::ImpulseSource>()) cameraImpulseSource = source;
    MyTransform = transform();
    DisableAllControllers();
    // Only names the default mode; the assignment itself enables nothing after the line above has
    // disabled them all.
    ActiveController = generalRunner;
}

void MainCharacterController::Start() {
    SetState(CharacterState::Alive);
    SetItemHighJumpEnabled(false);
    SetScale(CharacterScale());
}

void MainCharacterController::Update() {
    // Called every frame for whichever mode is active, not just at the start of a run.
    if (BaseMovementController* active = ActiveController.Get()) active->SlowStart();
    CheckFullHitState();
    CheckPartialHitState();
    // Without run statistics, Step keeps its last value instead of falling to 0.
    if (Varnel::PlayerDataHost::Get().RunStatistics())
        Step = Varnel::RuntimeStatisticsBase::Get(RUNTIMESTAT::SpeedIncreaseCount);
}

void MainCharacterController::OnDestroy() {
    if (engine::Transform* shadow = Shadow.Get()) engine::SceneObject::Destroy(shadow->gameObject());
    // Runs before the accessory is destroyed, so the appearance hook can still work with it.
    CharacterAppearanceAboutToChange();
    if (engine::Transform* accessory = CurrentAccessory.Get()) engine::SceneObject::Destroy(accessory->gameObject());
}

void MainCharacterController::CheckFullHitState() {
    // A hit at 10 s with a duration of 2 stays on through 12 s and ends in the first frame after
    // that. A new hit time during that span extends it.
    if (FullHitOn && engine::Time::time() > FullHitTime + HitDuration) FullHitOn = false;
}

// Has its own flag and start time, so a full and a partial hit can be on together and end
// separately; only the duration is shared.
void MainCharacterController::CheckPartialHitState() {
    if (PartialHitOn && engine::Time::time() > PartialHitTime + HitDuration) PartialHitOn = false;
}

// --- life state ---

void MainCharacterController::SetState(CharacterState state) {
    // Recorded before the energy check, so the state is right even when there are no meters to
    // update.
    MyState = state;
    EnergyController* energy = Energy();
    if (!energy) return;
    if (state == CharacterState::Alive) {
        // Ignored while still paused: a revive sets power once more after this.
        energy->SetEnergyValue(EnergyType::Power, MaxPower());
        energy->paused = false;
    } else {
        // Dead and Paused both stop the meters; only Alive starts them again.
        energy->paused = true;
    }
}

// If an earlier Alive call has already unpaused the meters, this one's power write is no longer
// ignored, so power is full at the hand-over.
void MainCharacterController::HandOverRunToPlayer() { SetState(CharacterState::Alive); }

// --- input ---

::Enums::SWIPETYPE MainCharacterController::HandleSwipeInput(float distanceX, float distanceY) {
    using ::Enums::SWIPETYPE;
    BaseMovementController* active = ActiveController.Get();
    SWIPETYPE type;
    // The sign picks the direction only after the axis is chosen: (-30, 30) is a tie, so x wins
    // and the result is Left with distance 30. Even (0, 0) resolves to Left, so callers should
    // pass only real swipes.
    if (std::fabs(distanceX) >= std::fabs(distanceY)) {
        if (distanceX > 0) {
            if (active) active->MoveRight(std::fabs(distanceX));
            type = SWIPETYPE::Right;
        } else {
            if (active) active->MoveLeft(std::fabs(distanceX));
            type = SWIPETYPE::Left;
        }
    } else if (distanceY > 0) {
        if (active) active->Jump(std::fabs(distanceY));
        type = SWIPETYPE::Up;
    } else {
        if (active) active->Slide(std::fabs(distanceY));
        // The finger may still be down here, and lifting it makes HandleTapEnd release once more.
        // A mode therefore has to accept Release without a running hold.
        if (IsHolding) {
            IsHolding = false;
            if (active) active->Release();
        }
        type = SWIPETYPE::Down;
    }
    // A frozen tutorial step ends with the gesture it asks for. The gesture is the last one after
    // that, so the prompt's trigger, met again as the run goes on, sees it made and stays quiet.
    if (TutorialSystem* tutorial = TutorialSystem::Instance()) tutorial->PlayerGesture(type);
    lastSwipeType = type;
    return type;
}

// While a hold runs, further calls return false at once and the tutorial isn't told again.
// Otherwise the tutorial hears of the gesture first, even if the active mode then refuses it.
bool MainCharacterController::HandleHold() {
    if (IsHolding) return false;
    if (TutorialSystem* tutorial = TutorialSystem::Instance()) tutorial->PlayerGesture(::Enums::SWIPETYPE::Hold);
    BaseMovementController* active = ActiveController.Get();
    IsHolding = active && active->Hold();
    return IsHolding;
}

// Releases whether or not a hold was accepted, so an ordinary tap ends in Release too.
void MainCharacterController::HandleTapEnd() {
    IsHolding = false;
    if (BaseMovementController* active = ActiveController.Get()) active->Release();
}

// Drives the active mode directly with distance 0. Unlike the touch handlers, it neither reports
// to the tutorial nor changes IsHolding.
void MainCharacterController::CheckKeyboardInput() {
    using engine::Input;
    using engine::KeyCode;
    using ::Enums::SWIPETYPE;
    BaseMovementController* active = ActiveController.Get();
    if (!active) return;
    // One arrow counts per frame, in the order right, left, up, down: right and up pressed
    // together only move right.
    if (Input::GetKeyDown(KeyCode::RightArrow)) {
        active->MoveRight(0);
        lastSwipeType = SWIPETYPE::Right;
    } else if (Input::GetKeyDown(KeyCode::LeftArrow)) {
        active->MoveLeft(0);
        lastSwipeType = SWIPETYPE::Left;
    } else if (Input::GetKeyDown(KeyCode::UpArrow)) {
        active->Jump(0);
        lastSwipeType = SWIPETYPE::Up;
    } else if (Input::GetKeyDown(KeyCode::DownArrow)) {
        active->Slide(0);
        lastSwipeType = SWIPETYPE::Down;
    }
    // Separate from the arrow chain, so a hold can start or end in the same frame as a move.
    if (Input::GetKeyDown(KeyCode::Space)) active->Hold();
    if (Input::GetKeyUp(KeyCode::Space)) active->Release();
}

// --- other operations ---

void MainCharacterController::Continue() {
    if (BaseMovementController* active = ActiveController.Get()) active->Continue();
}

// Asks the general runner even when another mode is active; without that runner the answer is
// false.
bool MainCharacterController::IsLaneHeightChangeOngoing() const {
    const GeneralRunner* runner = generalRunner.Get();
    return runner && runner->LaneHeightChangeInProgress;
}

// Starts the state but measures the clip, and the two names are not checked against each other.
// The caller must pass the clip that the state really plays for the returned length to fit.
float MainCharacterController::PlayAnimation(const std::string& stateName, const std::string& clipName) {
    engine::Animator* animator = MyAnimator.Get();
    if (animator) animator->Play(stateName, 0);
    return AnimatorExtensions::GetAnimationClipLength(animator, clipName);
}

void MainCharacterController::GeneralConfigsReload() {
    SetScale(CharacterScale());
    // The modes keep pointers into the live tuning.
    GeneralConfigsAsset* configs = Varnel::PlayerDataHost::Get().GeneralConfigs();
    // The scale above has a fallback, but the modes need the live asset; without it they keep the
    // settings they have.
    if (!configs) return;
    if (GeneralRunner* runner = generalRunner.Get()) runner->InitSettings(configs->BasicRunnerSettings);
    if (WallClimber* wall = WallRunner.Get()) wall->InitSettings(configs->WallRunSettings);
    if (SuperFlyer* flyer = SuperHeroRunner.Get()) flyer->InitSettings(configs->SuperHeroSettings);
}

// The active mode receives the collider size, while the visuals are scaled here on their own. For
// a scale of 2 they swell to 2.5 in 0.2 s, then settle at 2 in another 0.2 s.
void MainCharacterController::EnterBroosterMode(float scale, float colHeight, float colWidth) {
    if (BaseMovementController* active = ActiveController.Get()) active->EnterBroosterModeRoutine(colHeight, colWidth);
    engine::Transform* visuals = Visuals.Get();
    if (!visuals) return;
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.Append(engine::Tweens::LocalScale(visuals, glm::vec3(scale + 0.5f), 0.2f).SetEase(engine::Ease::InOutBounce));
    sequence.Append(engine::Tweens::LocalScale(visuals, glm::vec3(scale), 0.2f).SetEase(engine::Ease::InOutBounce));
}

void MainCharacterController::QuitBroosterMode() {
    if (BaseMovementController* active = ActiveController.Get()) active->QuitBroosterModeRoutine();
    engine::Transform* visuals = Visuals.Get();
    if (!visuals) return;
    // Returns to the configured scale rather than one remembered on entry, so it ends at the right
    // size even if entering was cut short or the configs changed meanwhile.
    engine::Tweens::LocalScale(visuals, glm::vec3(CharacterScale()), 0.5f)
        .SetEase(engine::Ease::InOutBounce)
        .OnComplete([] { engine::Log::Info("Scale animation completed!"); });
}

// The parameters are taken by value so that they live in the coroutine across the wait. The result
// is set only after the inner routine's handle finishes; if this wrapper is stopped earlier,
// SetResult is not reached.
engine::Routine MainCharacterController::RunRoutine(engine::Routine routine, engine::TaskSource<> completion) {
    const engine::RoutineHandle handle = engine::StartRoutine(this, std::move(routine));
    co_await handle;
    completion.SetResult();
}

}  // namespace Brivo
