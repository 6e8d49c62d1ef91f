// The default runner's stunts: entering a stunt area, the scooter sequence (ramp climb, trick,
// rocket flight with the coins below pulled up to flight height, landing), the trick a jump starts
// inside an area, and the release of the pulled coins that were not collected in the air.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "level/context/RunAudio.h"
#include "playerdata/host/PlayerDataHost.h"
#include "core/config/GameConstant.h"
#include "core/enums/MissionType.h"
#include "core/logging/Log.h"
#include "core/resources/AsyncABLoader.h"
#include "core/tools/Tools.h"
#include "core/utils/LaneAsset.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/render/Material.h"
#include "engine/routines/Waits.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/event/EventKit.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/CharacterModelAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/effects/EffectPlayer.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "core/messages/UIMessage.h"
#include "level/context/RunScreens.h"
#include "playerdata/data/DataHandler.h"
#include "runmodes/MoveTowardsTarget.h"
#include "runmodes/TutorialSystem.h"
#include "runmodes/skills/FirstPersonSkill.h"
#include "runner/GeneralRunner.h"
#include "runner/GeneralRunnerSupport.h"
#include "runner/MainCharacterController.h"
#include "core/animation/AnimationClipOverrides.h"
#include "core/animation/AnimatorExtensions.h"
#include "level/tools/GameUtil.h"
#include "core/cameras/TargetFollower.h"

namespace Brivo {

namespace {

using namespace GeneralRunnerSupport;
using Varnel::Skills::FirstPersonSkill;
using CS = BaseMovementObject::CONTROLSTATE;
using MS = BaseMovementController::MOVEMENTSTATE;
using SS = ::Enums::StuntState;
using Area = ::Enums::InStuntAreaState;

// Seconds of one trick.
constexpr float kTrickDuration = 1.667f;
// Seconds between coin pulls during the flight.
constexpr float kCoinRefresh = 0.5f;

const GeneralConfigsAsset::StuntVehicleSettings& StuntTuning() { return Tuning().stuntVehicleSettings; }

// Without a running camera dolly the call does nothing, so the stunt code can call it at any stage
// without checking.
void DollyTo(float y) {
    if (TargetFollower* dolly = RunningCameraDolly()) dolly->TriggerY(y, false);
}

bool InStarPointMission() { return GameUtil::GetCurrentMissionType() == Enums::MissionType::Get_StarPoint; }

void StopLoopingSound() {
    RunContext::Current().Audio().ClearLoopingEffectSound();
}

// While the first-person skill is active the coin texture is left alone. Both the end of the
// flight and StuntEnded call this, and a repeat sets the same texture again.
void RestoreCoinTexture() {
    if (FirstPersonSkill::FirstPersonActive) return;
    LevelManager* level = LevelManager::Instance();
    if (level && level->Effects.CoinMaterial && level->DefaultCoinTex) level->Effects.CoinMaterial->setMainTexture(level->DefaultCoinTex);
}

// An effect that was stopped is dropped; a private copy (the trail) goes with its object.
void DropEffect(engine::Ref<EffectPlayer>& effect, bool destroyObject) {
    // The reference is cleared whether or not the effect still exists, so a second call does
    // nothing. That matters because PerformStuntFly and StuntEnded both drop the same two effects.
    if (EffectPlayer* e = effect.Get()) {
        e->Stop();
        if (destroyObject) engine::SceneObject::Destroy(e->gameObject());
    }
    effect = {};
}

// The scooter the trigger's first frame loaded: child 0 of the first child of the holder, which is
// the trigger's second child; none while the load has not placed it.
engine::SceneObject* ScooterOnTrigger(const engine::Transform* trigger) {
    const engine::Transform* holder = trigger->GetChild(1);
    const engine::Transform* slot = holder ? holder->GetChild(0) : nullptr;
    if (!slot || slot->childCount() == 0) return nullptr;
    return slot->GetChild(0)->gameObject();
}

// The active collectables ahead within range in every lane, nearest first, each once.
std::vector<LaneObject*> CollectablesAhead(glm::vec3 from, float range, float topY) {
    // Room for 64 colliders, not 64 coins: a coin with several colliders takes several places.
    std::array<engine::Ref<engine::Collider>, 64> found{};
    const float bottom = LevelManager::GetGroundYPos() - 1;
    // The box reaches one unit past both heights. With the ground at 0 and topY 10, bottom is -1,
    // the centre 4.5 and the half height 6.5, so it spans -2 to 11. Sideways it covers two lane
    // widths on each side of x 0, and in z it starts at the runner and ends at range.
    const glm::vec3 half(LevelManager::LaneWidth() * 2, (topY - bottom) / 2 + 1, range / 2);
    const int n = engine::Physics::OverlapBox({0, (topY + bottom) / 2, from.z + range / 2}, half, found, glm::quat(1, 0, 0, 0),
                                              static_cast<engine::LayerMask>(GameConstant::LayerMask_Collectable),
                                              engine::QueryTriggers::Collide);
    std::vector<LaneObject*> coins;
    coins.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const engine::Collider* c = found[static_cast<std::size_t>(i)].Get();
        if (!c || !c->gameObject()->activeInHierarchy()) continue;
        LaneObject* coin = GameUtil::GetLaneObjectFromCollider(c);
        // Several colliders can lead to the same LaneObject, so a coin already in the list is not
        // added again.
        if (coin && std::find(coins.begin(), coins.end(), coin) == coins.end()) coins.push_back(coin);
    }
    // PullStuntCoins derives each coin's speed from its place in this order, so the sort decides
    // more than the order of handling.
    std::sort(coins.begin(), coins.end(),
              [](const LaneObject* a, const LaneObject* b) { return a->transform()->position().z < b->transform()->position().z; });
    return coins;
}

// The mover is made on first use and kept on the coin, so a later pull asks the same mover whether
// it is still moving.
std::shared_ptr<MoveTowardsTarget> MoverOf(LaneObject* coin) {
    if (!coin->moveTowardsTarget) coin->moveTowardsTarget = MoveTowardsTarget::Make(coin->transform());
    return coin->moveTowardsTarget;
}

const CharacterInfoAsset* CharacterInfo() {
    return Varnel::PlayerDataHost::Get().Characters();
}

}  // namespace

// --- stunt areas ---

void GeneralRunner::HandleTrigger_StuntTrigger(engine::Collider* trigger, RoadBlock* roadBlock) {
    engine::Transform* t = MyTransform.Get();
    if (!trigger || !t) return;
    const engine::Bounds bounds = trigger->bounds();
    const glm::vec3 p = t->position();
    // An area whose far end is already behind the runner is ignored, and so is a new one while the
    // last is still open, including while it waits for late analytics.
    if (bounds.max().z < p.z || InStuntArea != Area::No) return;

    engine::Transform* triggerTransform = trigger->transform();
    StuntAreaStart = bounds.min().z;
    currentStuntTrigger = Varnel::Tools::FindComponentInParentHierarchy<LaneAsset>(triggerTransform, 8);
    // Switched off before the scooter is looked for, so an area that passes without a stunt is
    // spent as well and its boxes do not fire again. The argument true includes boxes on inactive
    // children.
    for (engine::BoxCollider* box : trigger->gameObject()->GetComponentsInChildren<engine::BoxCollider>(true)) box->setEnabled(false);

    engine::SceneObject* scooter = ScooterOnTrigger(triggerTransform);
    // Still loading: the area passes without a stunt.
    if (!scooter || scooter->layer() != GameConstant::layer_MainCharacter) return;

    // A jump asked for just before the area must not fire once the sequence has taken over.
    JumpRequestPending = false;
    InStuntArea = Area::Yes;
    StuntAreaEnd = bounds.max().z;
    // The late end lies one more area length behind the end: an area from 100 to 130 gets 160.
    // StuntAreaExpired measures late jumps on this doubled span.
    StuntAreaEndLate = StuntAreaEnd + (StuntAreaEnd - StuntAreaStart);
    _stuntAreaRoadBlock = roadBlock;
    StuntAreaX = bounds.center.x;
    if (MainCharacterController* player = MainController.Get()) player->EquipVehicle(scooter->transform(), VehicleType::Scooter);
    // PerformStuntFly writes position, speed and camera every frame, so a second one must not run
    // beside it or beside a trick.
    if (StuntFlyHandle.IsValid() || StuntRoutineHandle.IsValid()) {
        Varnel::Log::WriteError("Stunt already in progress");
        return;
    }
    // The handle is kept so that EndStunt can kill the sequence at whichever wait it has reached.
    StuntFlyHandle = StartOwned(PerformStuntFly());
}

void GeneralRunner::HandleTrigger_StuntEndTrigger() {
    if (StuntInProgress()) EndStunt(true);
}

// How far through the area the runner is, from 0 to 1: with an area from 100 to 130, z 115 gives
// 0.5. Positions outside are clamped, and an area without length gives 0 instead of a division by
// zero.
float GeneralRunner::GetCurrentStuntTiming() const {
    const engine::Transform* t = MyTransform.Get();
    const float length = StuntAreaEnd - StuntAreaStart;
    if (!t || length <= 0) return 0;
    return std::clamp((t->position().z - StuntAreaStart) / length, 0.0f, 1.0f);
}

// --- the scooter sequence ---

engine::Routine GeneralRunner::PerformStuntFly() {
    // Runs the whole stunt in order: lane correction, climb, trick, flight, descent, then
    // StuntEnded. EndStunt may kill it at any co_await, so whatever needs undoing, such as the
    // trail, the speed lines and the pulled coins, is held in members that StuntEnded can reach
    // and not in locals.
    const auto& tuning = StuntTuning();
    ::Enums::LANE targetLane = CurrentLane;
    if (LaneAsset* area = currentStuntTrigger.Get()) {
        area->used = 1;
        if (const engine::Transform* at = area->transform()) targetLane = LevelManager::GetClosestLane(at->position().x);
    } else {
        Varnel::Log::WriteError("currentStuntTrigger was null");
    }
    // A real ramp is left before StuntState changes; from then on EnterRamp turns new ramps away,
    // so none can compete with the virtual one for the runner's height.
    if (IsOnRamp) ExitRamp();
    StuntTiming = 1;
    StuntState = SS::OnStuntRamp;
    MainCharacterController* player = MainController.Get();
    if (player) player->SetInvulnerable(true, 0);
    PlayEffectClip(AudioEffectClips::JumpLaunch, true);
    // A lane change that already has the area's lane as both current and requested lane may finish
    // by itself in the wait below. Any other is cut off and the runner is put straight into the
    // area's lane.
    if (LaneChangeInProgress && !(targetLane == CurrentLane && targetLane == RequestedLane)) {
        ForceStopAllMovement();
        WarpToLane(targetLane, 0);
        AdjustCameraToCurrentLane();
        // Drops the sideways step left over from the cancelled lane change, which would otherwise
        // carry the runner off the lane centre again.
        Movement.x = 0;
    }

    // The climb starts only when no lane change is running, since it zeroes Movement.x every frame
    // and would freeze the runner between two lanes.
    for (;;) {
        ControlState = CS::MovementControl;
        if (!LaneChangeInProgress) break;
        co_await nullptr;
    }
    ForceStopAllMovement();
    // The climb raises the speed from s0 to s1, the trick runs at s1 and the flight brings it back
    // to s0. With s0 1 and an increase of 1.5, s1 is 1.5.
    const float s0 = SpeedUpModifier;
    const float s1 = s0 * tuning.stuntRampSpeedIncrease;
    co_await nullptr;

    engine::Transform* t = MyTransform.Get();
    if (!t) co_return;
    SetStuntCamera();
    DollyTo(t->position().y);
    if (player) {
        player->SetCapeBool(OnGroundId, true);
        player->SetCapeTrigger(LandId);
    }
    const float rampEnd = StuntAreaStart + tuning.stuntRampLength;
    const float flyHeight = tuning.stuntFlyHeight + LevelManager::GetGroundYPos();

    // The virtual ramp: height by the ramp curve, speed and pitch rising with the climb.
    const float forward = TransitionSettings ? TransitionSettings->CharacterForwardRotation : 0.0f;
    // The climb follows the distance covered, not time. With a start at 100 and a length of 20, z
    // 105 gives progress 0.25, so the speed modifier is a quarter of the way from s0 to s1 and the
    // height is the curve at 0.25 times the ramp height. Height is written straight to the
    // position, which is why Movement.y is zeroed first.
    for (;;) {
        Movement.x = Movement.y = 0;
        ControlState = CS::MovementControl;
        ForceStopAllMovement();
        glm::vec3 p = t->position();
        // A ramp length of zero counts as already climbed, so the loop ends after one pass instead
        // of dividing by zero. The curve gets this unclamped value, while speed and pitch use the
        // clamped k.
        const float progress = tuning.stuntRampLength > 0 ? (p.z - StuntAreaStart) / tuning.stuntRampLength : 1.0f;
        const float k = std::clamp(progress, 0.0f, 1.0f);
        SpeedUpModifier = s0 + k * (s1 - s0);
        p.y = LevelManager::GetGroundYPos() + tuning.stuntRampCurve.Evaluate(progress) * tuning.stuntRampHeight;
        t->setPosition(p);
        if (engine::Animator* animator = MyAnimator.Get())
            animator->transform()->setRotation(
                glm::quat(glm::radians(glm::vec3(forward + k * (tuning.stuntRampCharXRotation - forward), 0, 0))));
        if (progress >= 1 || p.z >= rampEnd) break;
        co_await nullptr;
    }

    DollyTo(flyHeight);
    ControlState = CS::FullControl;
    // A first pull before the trick, so the coins are already rising when the flight begins; the
    // flight repeats it at intervals.
    PullStuntCoins(tuning.coinCheckRange, flyHeight);
    if (StuntRoutineHandle.IsValid()) {
        Varnel::Log::WriteError("Stunt already in progress");
    } else {
        // With false the trick ends without landing or cleaning up: it only clears its handle,
        // which the wait below watches, and the flight carries on from there. If another trick
        // already holds the handle, that one is waited for instead.
        StuntRoutineHandle = StartOwned(PerformStunt(false));
        PlayEffectClip(AudioEffectClips::Air, true);
    }
    while (StuntRoutineHandle.IsValid()) co_await nullptr;

    // PerformStunt leaves its own state set when it does not wait for landing, so the flight state
    // is set here.
    StuntState = SS::StuntFly;
    SpeedUpModifier = s1;
    // Loaded without blocking, and the sequence waits for it. If the load fails, the flight still
    // takes place, only without the motor and the trail that hangs on it.
    auto motorLoad = RunContext::Current().Resources().LoadBundleAssetAsync<engine::TemplateAsset>("Vehicles/Scooter_Motor", ".prefab", 0, 1, false);
    while (motorLoad && !motorLoad->isDone()) co_await nullptr;

    engine::Transform* motor = nullptr;
    const auto motorTemplate = motorLoad ? motorLoad->AssetAs<engine::TemplateAsset>() : nullptr;
    engine::Animator* vehicleAnimator = player ? player->VehicleAnimator.Get() : nullptr;
    // The motor hangs under the vehicle model, so without a vehicle there is no place for it and
    // it is left out without an error.
    engine::Transform* motorParent = vehicleAnimator ? vehicleAnimator->transform()->GetChild(0) : nullptr;
    if (motorTemplate && motorParent) {
        if (engine::SceneObject* made = motorTemplate->Instantiate(motorParent, false)) {
            motor = made->transform();
            motor->setLocalPosition(glm::vec3(0.0f));
            motor->setLocalRotation(glm::quat(glm::radians(glm::vec3(180, 90, 0))));
            motor->setLocalScale(glm::vec3(1.0f));
        }
    } else if (!motorTemplate) {
        Varnel::Log::WriteError("Stunt motor template Vehicles/Scooter_Motor not found");
    }
    // The stunt lesson flies for its own time, so there is time to steer to the coins.
    const TutorialSystem* lesson = TutorialSystem::Instance();
    const float duration = lesson && lesson->StuntTutorialRunning() ? tuning.stuntTutorialFlyDuration : tuning.stuntFlyDuration;
    const bool looping = RunContext::Current().Audio().CreateLoopingEffectSound(AudioEffectLoopingClips::SpittingFire, 1, 1, false, 0);
    co_await nullptr;

    LevelManager* level = LevelManager::Instance();
    constexpr float kForever = std::numeric_limits<float>::max();
    if (level && motor) {
        // The pooled effect only serves as the source for a copy. The copy is bound to the motor
        // and later destroyed with its object, which must not happen to an object the pool still
        // owns; the pooled one is stopped right after.
        if (EffectPlayer* pooled = level->PlayEffect(EffectTemplates::Effect_Scooter_Fire, t->position(), nullptr, nullptr, kForever, false)) {
            if (engine::SceneObject* copy = engine::SceneObject::Instantiate(*pooled->gameObject())) {
                trailEffect = copy->GetComponent<EffectPlayer>();
                copy->transform()->SetParent(motor->childCount() > 0 ? motor->GetChild(0) : motor, false);
                copy->transform()->setLocalRotation(glm::quat(glm::radians(glm::vec3(0, 0, 90))));
                copy->transform()->setLocalScale(glm::vec3(1.0f));
                copy->transform()->setLocalPosition({1, 0, -1.1f});
            }
            pooled->Stop();
            if (EffectPlayer* trail = trailEffect.Get()) trail->Play(nullptr, nullptr, kForever);
        }
    }
    co_await nullptr;

    if (level) {
        speedLines = level->PlayEffect(EffectTemplates::Effect_SpeedLines_in_Space, t->position(), t, nullptr, kForever, false);
        if (EffectPlayer* lines = speedLines.Get()) lines->Indefinite = true;
    }
    // Starting at zero makes the first flight frame pull coins at once, without waiting for the
    // interval.
    float elapsed = 0;
    float coinRefresh = 0;
    for (;;) {
        // The fraction uses the time before this frame's, so the flight takes one frame more.
        const float f = duration > 0 ? elapsed / duration : 1.0f;
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        // Height comes from the position written below, so any fall or jump step for this frame is
        // removed first.
        Movement.y = 0;
        glm::vec3 p = t->position();
        // The runner closes in on the flight height at no more than a quarter of the running
        // speed. At speed 20 and a frame of 0.02 s the limit is 0.1, so a gap of 1 takes ten
        // frames. The clamp works both ways and cannot overshoot.
        const float maxStep = CurrentMovementSpeed() * 0.25f * dt;
        p.y += std::clamp(flyHeight - p.y, -maxStep, maxStep);
        t->setPosition(p);
        // The extra speed fades evenly over the flight: with s1 1.5 and s0 1, the halfway point
        // gives 1.25.
        SpeedUpModifier = s1 + std::clamp(f, 0.0f, 1.0f) * (s0 - s1);
        coinRefresh -= dt;
        if (coinRefresh <= 0) {
            coinRefresh = kCoinRefresh;
            PullStuntCoins(tuning.coinCheckRange, flyHeight);
        }
        if (f >= 1) break;
        co_await nullptr;
    }
    // Cleared before the descent, so that EnterRamp accepts real ramps again while the runner
    // comes down.
    StuntState = SS::None;
    if (looping) StopLoopingSound();
    DropEffect(speedLines, false);
    co_await nullptr;

    // Coins still in the air are sent on to the runner now; StuntEnded asks again, but finds
    // nothing left once the list has been taken.
    TryReleasingStuntCoins();
    if (IsInAir()) destroyObstaclesOnLanding = true;
    RestoreCoinTexture();

    // Keeps the descent going by dropping jump requests, interrupting the jump and switching off
    // gliding every frame. A runner who is already down leaves at the first test without a sound;
    // the landing sound belongs to the second exit, which also accepts high ground, where the
    // ground height is never reached.
    for (;;) {
        const float ground = LevelManager::GetGroundYPos();
        if (!JumpInProgress && !DropInProgress && t->position().y <= ground) break;
        JumpRequestPending = false;
        JumpInterruptionPending = true;
        GlideInProgress = false;
        co_await nullptr;
        if (t->position().y <= ground + 0.01f || OnHighGround) {
            PlayEffectClip(AudioEffectClips::JumpLand, true);
            break;
        }
    }

    DropEffect(trailEffect, true);
    co_await nullptr;
    if (player) player->SetInvulnerable(true, 0.5f);
    // The routine clears its own handle before it ends, because a valid handle is how the trigger
    // handler and StuntAreaExpired recognise a running flight.
    StuntFlyHandle.Reset();
    StopLoopingSound();
    StuntEnded();
}

// Sends the coins ahead up to flight height and records where each one came from, so that
// ReleaseStuntCoins can deal with those not collected. It is called repeatedly, so coins already
// handled have to be recognised and skipped.
void GeneralRunner::PullStuntCoins(float range, float flyHeight) {
    const engine::Transform* t = MyTransform.Get();
    MainCharacterController* player = MainController.Get();
    if (!t || !player) return;
    const std::vector<LaneObject*> coins = CollectablesAhead(t->position(), range, flyHeight);
    const auto n = static_cast<float>(coins.size());
    // With a player speed of 20 and a magnet surplus of 10, base is 6. For five coins the nearest
    // then starts at 3.6, the fourth at 0 and the fifth at -1.2. The count n includes coins
    // skipped below, and with no coins the loop never divides by it.
    const float base = (player->GetDefaultModeBaseMovementSpeed() + Tuning().MagnetPullSpeedMoreThanPlayerSpeed) * 0.2f;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        LaneObject* coin = coins[i];
        const glm::vec3 at = coin->transform()->position();
        // The target lies 0.1 above flight height, so a coin that has arrived there fails this
        // test and is not pulled or recorded a second time.
        if (at.y >= flyHeight) continue;
        const std::shared_ptr<MoveTowardsTarget> mover = MoverOf(coin);
        // A coin still on its way keeps its first record; recording it again would store a point
        // in mid-air as its original position.
        if (mover->isMovingTowardsTarget()) continue;
        // Nearer coins start faster; the last two start at rest or backing off and catch up as
        // the mover accelerates.
        const float speed = base * (1 - (static_cast<float>(i) + 2) / n);
        mover->PerformMoveTowardsTarget(glm::vec3(at.x, flyHeight + 0.1f, at.z), speed, 0.1f);
        // Remembers which use of the pooled object this is. A coin without a pool item keeps an
        // empty reference, which the release does not test.
        Varnel::Base::ObjectPool::ItemReference reference;
        if (coin->MyPoolItem) reference = coin->MyPoolItem->GetReference();
        stuntCoins.push_back({engine::Ref<LaneObject>(coin), at, reference});
    }
}

// --- the trick ---

engine::Routine GeneralRunner::PerformStunt(bool waitForLanding) {
    // Plays one trick in either of two ways. With waitForLanding false, PerformStuntFly owns the
    // rest of the stunt; with true, this routine also waits for the ground and clears up the area
    // itself.
    StuntState = SS::PerformingStunt;
    MainCharacterController* player = MainController.Get();
    if (player) player->SetInvulnerable(true, 0);
    // The stunt is counted at its start, so one that is cut short counts too.
    StuntStarted();
    co_await nullptr;

    const Enums::Character character = player ? player->currentCharacter : Enums::Character::None;
    const CharacterInfoAsset* info = CharacterInfo();
    const std::vector<CharacterInfoAsset::Stunt>* stunts = info ? &info->GetCharacterStunts(character) : nullptr;
    const CharacterInfoAsset::Stunt* stunt = nullptr;
    int index = 0;
    if (!stunts || stunts->empty()) {
        // Nothing to draw from: the trick flies without its animation.
        Varnel::Log::WriteError("No stunts listed for character " + Enums::ToString(character));
    } else {
        const DataHandler* data = DataHandler::instance.Get();
        if (!data || data->GetUnlockedStuntCount(character) <= 0)
            Varnel::Log::WriteError("No stunts unlocked for character " + Enums::ToString(character));
        // Draws until an unlocked stunt comes up. The limit of 100 keeps the loop finite when none
        // is unlocked or there is no player data; the last draw then stands.
        for (int draw = 0; draw < 100; ++draw) {
            index = engine::Random::Range(0, static_cast<int>(stunts->size()));
            if (data && data->IsCharacterStuntUnlocked(character, (*stunts)[static_cast<std::size_t>(index)].StuntType)) break;
        }
        stunt = &(*stunts)[static_cast<std::size_t>(index)];
        if (engine::Animator* animator = MyAnimator.Get()) {
            // Triggers left over from running or jumping could otherwise fire and pull the
            // animator out of the trick.
            AnimatorExtensions::ResetAllTriggers(animator);
            animator->SetTrigger("Stunt");
            // The animator gets the position in the list, not the value of the StuntType field.
            // OverrideStuntClips numbers its clips from zero in the same way.
            animator->SetInteger("StuntType", index);
        }
        // The table starts at character value 1, which uses entry 0. A value of 0 or one past the
        // table gets no vehicle animation, while the runner's own trick still plays.
        const auto c = static_cast<std::size_t>(character);
        if (player && info && c >= 1 && c <= info->Characters.size())
            if (const auto& model = info->Characters[c - 1].characterModelAsset) {
                const std::string trigger = model->GetStuntTrigger(player->currentVehicleType, index);
                if (engine::Animator* vehicle = player->VehicleAnimator.Get(); vehicle && !trigger.empty()) vehicle->SetTrigger(trigger);
            }
    }

    // The HUD's trick trail; it also forgives a stunt lane missed within the stunt's timing.
    RunContext::Current().Screens().StuntStarted(GetCurrentStuntTiming(), stunt ? stunt->StuntType : StuntType::None,
                                                 stunt ? *stunt : CharacterInfoAsset::Stunt{});

    const auto& tuning = StuntTuning();
    float progress = 0;
    float previousHeight = 0;
    const engine::Transform* runnerTransform = MyTransform.Get();
    const float a0 = runnerTransform ? runnerTransform->rotation().x : 0.0f;
    const float forward = TransitionSettings ? TransitionSettings->CharacterForwardRotation : 0.0f;
    for (;;) {
        progress += engine::Time::deltaTime() / kTrickDuration;
        const float height = tuning.stuntJumpHeight * tuning.stuntJumpCurve.Evaluate(progress);
        // Movement takes steps, so only the change in height is added. With a jump height of 4 and
        // curve values of 0.25 and then 0.5, the heights are 1 and 2 and each frame adds 1. Adding
        // the full height would count the earlier rise again.
        Movement.y += height - previousHeight;
        previousHeight = height;
        if (engine::Animator* animator = MyAnimator.Get())
            animator->transform()->setRotation(
                glm::quat(glm::radians(glm::vec3(a0 + (forward - a0) * std::clamp(progress, 0.0f, 1.0f), 0, 0))));
        co_await nullptr;
        if (progress >= 1) break;
    }

    // State, invulnerability, vehicle and camera stay as they are here, because the flight that
    // follows still needs them.
    if (!waitForLanding) {
        StuntRoutineHandle.Reset();
        co_return;
    }
    StuntState = SS::None;
    engine::Transform* t = MyTransform.Get();
    // Ends when the jump and drop are over or the runner is within 0.1 of the ground, whichever
    // comes first.
    while (JumpInProgress || DropInProgress) {
        co_await nullptr;
        if (t && t->position().y <= LevelManager::GetGroundYPos() + 0.1f) break;
    }
    if (player) player->SetInvulnerable(false, 0);
    SetForwardRotation();
    InStuntArea = Area::No;
    StuntCameraCleanup();
    if (player) player->DestroyVehicle();
    // Cleared last: while it is valid, StuntAreaExpired leaves the area to this routine, except
    // when the menu is loading.
    StuntRoutineHandle.Reset();
}

void GeneralRunner::StuntStarted() {
    if (!InStarPointMission()) return;
    AddStat(Enums::RUNTIMESTAT::StuntsPerformed);
    AddStat(Enums::RUNTIMESTAT::CountMissionItemCollected);
    // Published after the statistics are raised, so the message carries the count with this stunt
    // included.
    MorvaneEvent::EventKit::Publish(UIMessage::StarPowerChange(GetStat(Enums::RUNTIMESTAT::StuntsPerformed)));
}

void GeneralRunner::StuntEnded() {
    // The mission is checked here and not in StuntStarted, where the points are counted, so this
    // check does not interrupt a trick. The method serves both a finished flight and one cut off
    // by EndStunt, so it has to work from any stage.
    if (InStarPointMission())
        if (LevelManager* level = LevelManager::Instance())
            if (EnergyController* energy = level->energyController.Get()) energy->CheckMissionWinLose(EnergyType::Mission_Get_StuntPoints);
    // A sequence stopped during the climb or flight leaves the modifier at some raised value, so
    // it is set to 1 outright.
    SpeedUpModifier = 1;
    GlideInProgress = false;
    if (IsOnRamp) ExitRamp();
    TryReleasingStuntCoins();
    // Must come before StuntCameraCleanup, which returns early during the climb; a stunt ended on
    // the ramp would otherwise keep the stunt camera.
    StuntState = SS::None;
    SetForwardRotation();
    InStuntArea = Area::No;
    if (MainCharacterController* player = MainController.Get()) player->DestroyVehicle();
    StuntCameraCleanup();
    // Follows the cleanup, so the move back to ground height uses the normal camera settings and
    // not the stunt's smoothing.
    DollyTo(LevelManager::GetGroundYPos());
    RestoreCoinTexture();
    DropEffect(trailEffect, true);
    DropEffect(speedLines, false);
    if (engine::Transform* indicator = StuntIndicator.Get()) {
        engine::SceneObject::Destroy(indicator->gameObject());
        StuntIndicator = {};
    }
}

void GeneralRunner::EndStunt(bool destroyObstacles) {
    if (StuntInProgress()) {
        // Asked before StuntEnded below resets the stunt state.
        if (IsInAir()) destroyObstaclesOnLanding = destroyObstacles;
        if (MainCharacterController* player = MainController.Get()) player->SetInvulnerable(true, 0.5f);
    }
    StopLoopingSound();
    StuntEnded();
    // Without this a suspended routine would resume after the cleanup and write speed, height and
    // state again.
    KillOwned(StuntFlyHandle);
    KillOwned(StuntRoutineHandle);
    // A runner cut off in the air is brought down quickly: waiting lane changes and jumps are
    // dropped, the current jump is interrupted and a roll is requested.
    if (IsInAir()) {
        LaneChangeRequestPending = false;
        JumpRequestPending = false;
        JumpInterruptionPending = true;
        RollRequestPending = true;
        ChangeMovementState(MS::QuickLanding);
    }
}

void GeneralRunner::StuntAreaExpired(bool, bool sendAnalytics, bool jumped) {
    const bool loading = MenuIsLoading();
    // A running trick or flight cleans up the area itself, so expiry steps aside. Loading the menu
    // overrides that and goes through even without an open area.
    if (!loading && (InStuntArea == Area::No || StuntRoutineHandle.IsValid() || StuntFlyHandle.IsValid())) return;
    if (InStuntArea == Area::Yes && StuntInProgress()) StuntCameraCleanup();
    if (loading) {
        KillOwned(StuntRoutineHandle);
    } else if (sendAnalytics && !StuntRoutineHandle.IsValid()) {
        if (InStuntArea == Area::WaitingForLateAnalytics && jumped) {
            const float z = MyTransform.Get() ? MyTransform.Get()->position().z : 0.0f;
            const float span = StuntAreaEndLate - StuntAreaStart;
            // Rounded on a scale where 100 is the end of the area and 200 the late end. With a
            // start of 100 and a late end of 160, a jump at z 145 gives 150. A late jump should
            // not fall below 100, so that is logged.
            const float timing = span != 0 ? std::nearbyint((z - StuntAreaStart) / span * 200) : 0.0f;
            if (timing < 100)
                Varnel::Log::WriteError("unexpected stunt timing for expired " + std::to_string(static_cast<int>(timing)) +
                                        " StuntAreaStart " + std::to_string(StuntAreaStart) + " endLate " +
                                        std::to_string(StuntAreaEndLate) + " myPos " + std::to_string(z));
        }
        if (LaneAsset* area = currentStuntTrigger.Get())
            area->used = 1;
        else
            Varnel::Log::WriteError("currentStuntTrigger was null");
    }
    InStuntArea = Area::No;
    StuntState = SS::None;
    if (MainCharacterController* player = MainController.Get()) player->DestroyVehicle();
}

// --- camera ---

void GeneralRunner::SetStuntCamera() {
    // Changes the dolly's Y axis for the stunt; StuntCameraCleanup is the counterpart and has to
    // change the same settings back.
    SetCameraOffset({0, StuntTuning().stuntCameraOffsetY, 0});
    if (TargetFollower* dolly = RunningCameraDolly()) {
        dolly->Settings.Y.AxisInterval = TargetFollower::Axis::UpdateInterval::Automatic;
        dolly->Settings.Y.AxisStyle = TargetFollower::Axis::UpdateStyle::Smooth;
        dolly->Settings.Y.Smoothening = StuntTuning().stuntCameraSmootheningY;
    }
}

void GeneralRunner::StuntCameraCleanup() {
    // The climb keeps the stunt camera.
    if (StuntState == SS::OnStuntRamp) return;
    // Restores fixed values and not ones saved on entry, so it can run twice or without a
    // preceding SetStuntCamera.
    SetCameraOffset(glm::vec3(0.0f));
    if (TargetFollower* dolly = RunningCameraDolly()) {
        dolly->Settings.Y.AxisInterval = TargetFollower::Axis::UpdateInterval::Triggered;
        dolly->Settings.Y.AxisStyle = TargetFollower::Axis::UpdateStyle::Smooth;
        dolly->Settings.Y.Smoothening = 10;
    }
}

// --- pulled coins ---

void GeneralRunner::TryReleasingStuntCoins() {
    // With nothing pulled no routine is started, so the several places that end a stunt can all
    // call this.
    if (!stuntCoins.empty()) StartOwned(ReleaseStuntCoins());
}

engine::Routine GeneralRunner::ReleaseStuntCoins() {
    // Taken now: a second release started meanwhile works on its own list.
    std::vector<StuntCollectable> coins;
    coins.swap(stuntCoins);
    const MainCharacterController* player = MainController.Get();
    const float speed = (player ? player->GetBaseMovementSpeed() : 0.0f) + Tuning().MagnetPullSpeedMoreThanPlayerSpeed;
    for (StuntCollectable& entry : coins) {
        // The coins leave one after another instead of all at once. Runner and coin are looked up
        // again after each wait, since either may have gone in the meantime.
        co_await engine::WaitForSeconds(0.01f);
        engine::Transform* me = MyTransform.Get();
        LaneObject* coin = entry.laneObj.Get();
        // A coin whose original place is already behind the runner counts as passed and is not
        // sent after him.
        if (!me || !coin || entry.originalPos.z < me->position().z) continue;
        // The pooled object went back and came out again as another coin.
        if (entry.itemReference.IsValid() && !entry.itemReference.IsAlive()) continue;
        // Here the coin's present position counts: one now behind the runner, or already inactive,
        // only has its pull ended.
        if (coin->transform()->position().z < me->position().z || !coin->gameObject()->activeInHierarchy()) {
            coin->ClearMoveTowards();
            continue;
        }
        coin->ClearMoveTowards();
        // The target is the runner's transform and not a fixed point, unlike the pull to flight
        // height, because he keeps moving while the coin approaches.
        MoverOf(coin)->PerformMoveTowardsTarget(me, speed, 1);
    }
}

// --- clips ---

void GeneralRunner::OverrideStuntClips(const std::vector<std::shared_ptr<engine::AnimationClip>>& clips) {
    engine::Animator* animator = MyAnimator.Get();
    if (clips.empty() || !animator) {
        Varnel::Log::WriteError("Missing override clips");
        return;
    }
    // An override controller that is already in place is reused; wrapping it again on each call
    // would stack one controller on another.
    auto table = std::dynamic_pointer_cast<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
    if (!table) {
        table = std::make_shared<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
        animator->setRuntimeAnimatorController(table);
    }
    AnimationClipOverrides overrides(table->overridesCount());
    // The present overrides are read first, so those for clips other than the stunts are kept when
    // the table is applied.
    table->GetOverrides(overrides);
    // Clips go in by position: the first replaces Stunt0, the second Stunt1. Their order therefore
    // has to match the character's stunt list, whose index PerformStunt hands to the animator.
    for (std::size_t i = 0; i < clips.size(); ++i) overrides["Stunt" + std::to_string(i)] = clips[i];
    stuntCount = static_cast<std::int32_t>(clips.size());
    table->ApplyOverrides(overrides);
}

}  // namespace Brivo
