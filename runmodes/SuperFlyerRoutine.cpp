// The scripted flight: launch from the pick-up, flash into space, the flight over the coin trail
// while the level rebuilds the track, flash back and touch-down on the new track's start.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/enums/AudioEffectClips.h"
#include "core/enums/AudioEffectLoopingClips.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "level/context/RunAudio.h"
#include "level/context/RunLoadingScreen.h"
#include "playerdata/host/PlayerDataHost.h"
#include "core/enums/AnimationClipType.h"
#include "core/logging/Log.h"
#include "core/resources/AsyncABLoader.h"
#include "core/enums/EffectTemplates.h"
#include "core/tools/Tools.h"
#include "engine/animation/Animator.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/routines/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "level/building/LevelTrigger.h"
#include "level/collectables/Collectable.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "level/effects/EffectPlayer.h"
#include "level/streaming/RestartLevelGeneration.h"
#include "level/streaming/RestartLevelGenerationDone.h"
#include "level/streaming/SuperHeroLanding.h"
#include "playerdata/data/DataHandler.h"
#include "runmodes/PathSliceBuilder.h"
#include "runmodes/SuperFlyer.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "core/animation/AnimatorExtensions.h"
#include "core/cameras/CameraShakeType.h"
#include "runner/presentation/ShadowController.h"
#include "core/cameras/TargetFollower.h"
#include "level/context/RunCameras.h"
#include "level/world/CurveController.h"

namespace Brivo {

namespace {

using CS = BaseMovementObject::CONTROLSTATE;
using Reason = Varnel::Base::LoadingScreenReason;
using LandingJob = JobQueueJobs::SuperHeroLanding;

// Seconds the launch's jump and rocket last.
constexpr float kLaunchSeconds = 0.5835f;
// Near enough to the bone for the approach loop to stop; it also keeps that loop's division by
// distance away from zero.
constexpr float kArrivalDistance = 0.1f;
constexpr const char* kTeleporterKey = "Prefabs/Characters/Character_select_teleportation";
constexpr const char* kEffectsFolder = "Prefabs/Effects/";
constexpr const char* kTemplateExtension = ".prefab";

// A missing level counts as an ending run. After a false result the level can be used without a
// null check until the next co_await, which is why the flight asks again after its waits.
bool RunEnding() {
    const LevelManager* level = LevelManager::Instance();
    return !level || level->RunEnding;
}

// Gives 0 when there is no character table. The flight reads a zero length as a phase that is over
// after one pass.
float ClipLength(const engine::Animator* animator, Enums::Character character, Enums::AnimationClipType type) {
    const CharacterInfoAsset* infos = Varnel::PlayerDataHost::Get().Characters();
    if (!infos) return 0;
    return AnimatorExtensions::GetAnimationClipLength(animator, infos->GetAnimationClip(character, type));
}

RunCameras& Cameras() { return RunContext::Current().Cameras(); }

// A null parent gives null, which SetFirstChildActive accepts in turn, so a model without one of
// these bones is passed over.
engine::Transform* Child(engine::Transform* parent, const char* name) { return parent ? parent->Find(name) : nullptr; }

// Switches what hangs on the bone, not the bone itself.
void SetFirstChildActive(engine::Transform* parent, bool active) {
    if (parent && parent->childCount() > 0) parent->GetChild(0)->gameObject()->SetActive(active);
}

// Clears the reference as well, so a second call on the same one does nothing; the flight relies
// on that when it swaps its effects.
void DestroyNow(engine::Ref<engine::SceneObject>& object) {
    if (engine::SceneObject* o = object.Get()) engine::SceneObject::DestroyImmediate(o);
    object = nullptr;
}

// The landing job's restart never comes when the job failed or the queue let go of it unfinished.
bool LandingJobLost(const std::shared_ptr<LandingJob>& job) {
    // A use count of 1 means that only the flight's own pointer is left. The job must therefore be
    // passed and captured by reference: one more copy in the flight would hold the count at 2 and
    // hide the loss.
    return !job || job->IsFailed() || (!job->IsFinished() && job.use_count() <= 1);
}

}  // namespace

// The flight's fallback when the rebuild it counted on is lost, both half-way and before the
// touch-down. It creates the job queue if the level has none.
void SuperFlyer::QueueTrackRebuild() {
    LevelManager* level = LevelManager::Instance();
    if (!level) return;
    if (!level->MyJobQueue) level->MyJobQueue = std::make_shared<Varnel::JobQueue>();
    JobQueueJobs::RestartLevelGeneration::PausedState1 = false;
    level->QueueRestartLevelGeneration(0);
    // Cleared so that a true left from an earlier rebuild cannot pass for this one; trackReady in
    // PerformFly reads the flag.
    JobQueueJobs::RestartLevelGenerationDone::Done = false;
}

// Checks once a frame until ready, gone or the time limit, and ends normally in all three cases,
// so the caller must look at succeeded or test the state again. The callbacks and succeeded may
// refer to the caller's locals, because the caller stays suspended in its co_await meanwhile.
engine::Routine SuperFlyer::WaitFor(std::function<bool()> ready, std::function<bool()> gone, const char* what, bool* succeeded) {
    // Unscaled time keeps the limit running while the game's time scale is 0.
    const float start = engine::Time::unscaledTime();
    bool ok = true;
    // Ready is asked before gone, so something that finished and was then let go counts as a
    // success, and a condition already met costs no frame.
    while (!ready()) {
        if (gone()) {
            Varnel::Log::WriteError(std::string("SuperFlyer: stopped waiting for ") + what + ": it failed or is gone; the flight goes on");
            ok = false;
            break;
        }
        const float waited = engine::Time::unscaledTime() - start;
        if (waited >= WaitLimit) {
            Varnel::Log::WriteError(std::string("SuperFlyer: gave up waiting for ") + what + " after " + std::to_string(waited) +
                                    " s; the flight goes on");
            ok = false;
            break;
        }
        co_await nullptr;
    }
    if (succeeded) *succeeded = ok;
}

// One coroutine plays the flight from start to end. Objects can vanish at each co_await, so the
// level, curves and player are fetched again afterwards and RunEnding is checked before they are
// used. Phases time themselves by resetting startTime and progress.
engine::Routine SuperFlyer::PerformFly(float /*unusedDistance*/) {
    const SuperHeroSettings defaults;
    const SuperHeroSettings& s = Settings ? *Settings : defaults;
    LevelManager* level = LevelManager::Instance();
    MainCharacterController* player = MainController.Get();
    if (!level || !player || !MyTransform.Get()) {
        Varnel::Log::WriteError("SuperFlyer: a flight needs a level and the character; none started");
        // The handle is released on this path too, or the refused flight would still look like a
        // running one.
        FlyHandle.Reset();
        co_return;
    }
    // The raw player pointer is good only up to the first wait; later phases read the character
    // through this reference.
    const engine::Ref<MainCharacterController> playerRef(player);

    // --- preparation ---
    if (const DataHandler* data = DataHandler::instance.Get()) (void)data->GetSuperHeroCount();
    const bool skipStartAnims = true;
    // Paused for the whole flight; the last step starts it again.
    if (EnergyController* energy = level->energyController.Get()) energy->paused = true;
    if (PathSliceBuilder* slices = PathSliceBuilder::Instance.Get()) slices->setEnabled(false);
    float progress = 0;
    // Skipping doubles the shoot speed: at a CannonShootSpeed of 1.5, k is 3 and a clip of 6
    // seconds counts as 2.
    const float k = skipStartAnims ? s.CannonShootSpeed * 2 : s.CannonShootSpeed;
    const engine::Animator* animator = MyAnimator.Get();
    const Enums::Character character = player->currentCharacter;
    const float flyPhase1Length = k > 0 ? ClipLength(animator, character, Enums::AnimationClipType::SHL_Part_2_Phase_1_Fly_to_Camera) / k : 0;
    const float flyPhase2Length =
        k > 0 ? ClipLength(animator, character, Enums::AnimationClipType::SHL_Part_2_Phase_2_Drop_to_World_Pivot) / k : 0;
    // The landing clips are not divided by k, so their lengths stand as they are.
    const float landingPhase1Length = ClipLength(animator, character, Enums::AnimationClipType::SHL_Part_3_Phase_1_Landing);
    const float landingPhase2Length = ClipLength(animator, character, Enums::AnimationClipType::SHL_Part_3_Phase_2_Landing);
    float startTime = engine::Time::time();
    const float flashDurationHalf = s.FlashDuration * 0.5f;
    const BaseMovementController* previous = player->PreviousController.Get();
    const float previousMovementSpeed = previous ? previous->BaseMovementSpeed() : s.MovementSpeed;
    // Captures startTime by reference, so setting startTime restarts the flash. With a
    // FlashDuration of 0.4 the half is 0.2, and 0.1 seconds in gives 0.5. Without a duration it
    // returns 1, and the flash loops are skipped.
    auto flashProgress = [&] { return flashDurationHalf > 0 ? (engine::Time::time() - startTime) / flashDurationHalf : 1.0f; };

    // The script moves the character from here on; control returns for the flight itself, and
    // again at the very end.
    ControlState = CS::AnimationControl;
    if (engine::Animator* a = MyAnimator.Get()) AnimatorExtensions::ResetAllTriggers(a);
    CancelJump(0, false);
    std::shared_ptr<Varnel::AsyncABLoader> request =
        RunContext::Current().Resources().LoadBundleAssetAsync<engine::TemplateAsset>(kTeleporterKey, kTemplateExtension, 0, 1, false);
    // A null request is never ready but counts as gone, so the wait ends at once instead of
    // running into the limit.
    co_await WaitFor([&request] { return request && request->isDone(); }, [&request] { return !request; }, "the teleporter template",
                     nullptr);
    const auto teleporter = request ? request->AssetAs<engine::TemplateAsset>() : nullptr;
    if (!teleporter) Varnel::Log::WriteError(std::string("SuperFlyer: no teleporter template ") + kTeleporterKey + "; the launch goes on without it");

    // --- approach: to the pick-up's bone ---
    LevelTrigger* activator = player->GameModeActivator.Get();
    engine::Transform* bone = activator ? activator->ActivatorBone.Get() : nullptr;
    if (!bone) Varnel::Log::WriteError("SuperFlyer: the flight's trigger has no activator bone; the launch starts where the character is");
    // Copied as a value, so the approach does not depend on the bone in later frames.
    const glm::vec3 endPosition = bone ? bone->position() : MyTransform.Get()->position();
    // The camera follows the lane of the goal, not the lane the character stands in now.
    switch (LevelManager::GetClosestLane(endPosition.x)) {
        case ::Enums::LANE::Right: Cameras().Activate(RunCameras::View::Right); break;
        case ::Enums::LANE::Middle: Cameras().Activate(RunCameras::View::Middle); break;
        case ::Enums::LANE::Left: Cameras().Activate(RunCameras::View::Left); break;
    }
    // A character that came to a stand still reaches the bone.
    const float approachSpeed = previousMovementSpeed > 0 ? previousMovementSpeed : s.MovementSpeed;
    for (;;) {
        engine::Transform* t = MyTransform.Get();
        if (!t || RunEnding()) co_return;
        const glm::vec3 toGo = endPosition - t->position();
        const float distance = glm::length(toGo);
        if (distance < kArrivalDistance) break;
        const float step = approachSpeed * engine::Time::deltaTime();
        // Moves in a straight line and snaps to the goal when the step would pass it. With 2 to go
        // and a step of 0.5 it covers a quarter of toGo.
        t->setPosition(step >= distance ? endPosition : t->position() + toGo * (step / distance));
        co_await nullptr;
    }
    if (activator && activator->transform())
        if (Collectable* pickUp = Varnel::Tools::FindComponentInParentHierarchy<Collectable>(activator->transform(), 32)) pickUp->CollectedByPlayer();
    co_await nullptr;

    // --- launch ---
    engine::Ref<engine::Animator> teleportAnimator;
    // The rig takes the character over as its child; this remembers where to put it back after the
    // launch.
    engine::Ref<engine::Transform> characterParent(MyTransform.Get()->parent());
    engine::Transform* model = MyAnimator.Get() ? MyAnimator.Get()->transform() : nullptr;
    if (teleporter) {
        engine::Ref<engine::SceneObject> rig = teleporter->Instantiate();
        engine::Transform* rigRoot = rig.Get() ? rig.Get()->transform() : nullptr;
        if (rigRoot && rigRoot->childCount() > 0) teleportAnimator = rigRoot->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
        if (engine::Animator* ta = teleportAnimator.Get()) {
            // The holder goes to the character before the character is parented, so the rig's
            // motion starts from where the character stands.
            if (engine::Transform* holder = ta->transform()->parent()) holder->setPosition(MyTransform.Get()->position());
            MyTransform.Get()->SetParent(ta->transform(), true);
            ta->SetTrigger("Play");
        } else {
            Varnel::Log::WriteError("SuperFlyer: the teleporter's first child has no animator; the launch goes on without it");
            // The clean-up after the launch finds the rig through its animator; a rig without one
            // has to go here.
            if (engine::SceneObject* r = rig.Get()) engine::SceneObject::Destroy(r);
        }
    }
    // The rocket shoes and the gun's load come with the launch.
    SetFirstChildActive(Child(model, "Foot_L"), false);
    SetFirstChildActive(Child(model, "Foot_R"), false);
    SetFirstChildActive(Child(model, "Gun"), false);
    // Shown from the launch until the touch-down switches it off again.
    if (engine::Transform* ship = Child(model, "feichuan")) ship->gameObject()->SetActive(true);
    co_await nullptr;

    // Held as a reference because the effect may be gone by the time the launch wait ends and Stop
    // is due.
    engine::Ref<EffectPlayer> rocketEffect(
        level->PlayEffect(EffectTemplates::Effect_Rocket_Fire, MyTransform.Get()->position(), nullptr, nullptr, 0, false));
    if (EffectPlayer* rocket = rocketEffect.Get()) rocket->Play(MyTransform.Get(), nullptr, kLaunchSeconds);
    co_await nullptr;

    RunContext::Current().Audio().playEffectClip(AudioEffectClips::Fly, true);
    SetTriggerWithCape(JumpId);
    co_await engine::WaitForSeconds(kLaunchSeconds);

    if (EffectPlayer* rocket = rocketEffect.Get()) rocket->Stop();
    if (engine::Animator* ta = teleportAnimator.Get()) {
        // The character must leave the rig before the rig is destroyed, or it would be destroyed
        // with its parent.
        MyTransform.Get()->SetParent(characterParent.Get(), true);
        engine::Transform* holder = ta->transform()->parent();
        engine::SceneObject::Destroy(holder ? holder->gameObject() : ta->gameObject());
    }
    // Clears whatever scale the rig left on the character.
    MyTransform.Get()->setLocalScale(glm::vec3(1.0f));
    startTime = engine::Time::time();
    progress = 0;
    co_await nullptr;

    // --- flash out of the world ---
    while ((progress = flashProgress()) < 1) {
        if (RunEnding()) co_return;
        co_await nullptr;
    }
    // The loop can end right after a resume without reaching its own check, and the level is used
    // without a null check below.
    if (RunEnding()) co_return;
    level = LevelManager::Instance();
    CurveController* curves = CurveController::Instance();
    // This fog override stays on through the flight and is lifted after the flash back.
    if (curves) curves->SetOverrideFogSettings(true, engine::Color(1, 1, 1, 1), 100, 0.06f);
    level->ChangeToSpaceBackground();
    // Kept in a local for half the flight: the half-way step waits for this job, and
    // LandingJobLost judges it by its use count.
    std::shared_ptr<LandingJob> startSuperHeroJob = level->StartSuperHeroLanding();
    if (curves) {
        curves->ChangeCurveSettings(GetCurveSettings());
        curves->CurveStrength = 1;
    }
    // Progress 0 puts both backdrops at their starting point before the camera preparation moves
    // them.
    Cameras().MoveBackdrop(RunCameras::Backdrop::EarthPreparation, 0);
    Cameras().MoveBackdrop(RunCameras::Backdrop::SpacePreparation, 0);
    // CreateCoins measures the trail from the same position, so flyer and coins line up.
    MyTransform.Get()->setPosition(FlyStartPosition);
    Cameras().Activate(RunCameras::View::SuperHeroLandingMiddle);
    if (TargetFollower* dolly = Cameras().RunningDolly()) dolly->TriggerAll(true);
    // Set before the trigger, so the animator already has the value when it takes the transition.
    if (engine::Animator* a = MyAnimator.Get()) a->SetBool("SkipSuperHeroStartAnim", skipStartAnims);
    SetTriggerWithCape(StartSuperHeroFlyId);
    // Remembers whether the loop was really started; its volume is changed and it is cleared only
    // then.
    const bool sfxON = RunContext::Current().Audio().CreateLoopingEffectSound(AudioEffectLoopingClips::Wind, 0, 1, true, 300);
    startTime = engine::Time::time();
    progress = 0;
    co_await nullptr;

    // --- flash into space ---
    while ((progress = flashProgress()) < 1) {
        if (RunEnding()) co_return;
        co_await nullptr;
    }
    if (RunEnding()) co_return;
    ShowChaseTarget(false);
    if (!skipStartAnims)
        co_await engine::WaitForSeconds(flyPhase1Length - flashDurationHalf);
    else
        co_await nullptr;
    // From here the flight owes a ReturnCoins, which comes after the flash back.
    CreateCoins();
    startTime = engine::Time::time();
    progress = 0;

    // --- camera preparation ---
    do {
        if (RunEnding()) co_return;
        // Without a clip length the value 2 ends the loop after one pass. With 2 seconds, progress
        // is 0.5 after the first, and the last pass goes slightly beyond 1.
        progress = flyPhase2Length > 0 ? (engine::Time::time() - startTime) / flyPhase2Length : 2.0f;
        Cameras().MoveBackdrop(RunCameras::Backdrop::EarthPreparation, progress);
        Cameras().MoveBackdrop(RunCameras::Backdrop::SpacePreparation, progress);
        co_await nullptr;
    } while (progress <= 1);

    // --- the flight ---
    if (DataHandler* data = DataHandler::instance.Get()) data->IncreaseSuperHeroCount();
    // The player steers from here until the distance is covered.
    ControlState = CS::FullControl;
    CurrentLane = ::Enums::LANE::Middle;
    startTime = engine::Time::time();
    progress = 0;
    const float flyDistance = FlyDistance(s);
    const float startZ = MyTransform.Get()->position().z;
    bool restartLevelGenerationUnpaused = false;
    engine::Ref<engine::SceneObject> effectObj(MakeSpeedLines("Effect_SpeedLines_in_Space"));
    bool closeToEnd = false;
    engine::Ref<engine::CameraNoise> noise;
    if (engine::VirtualCamera* active = Cameras().ActiveCamera()) noise = active->gameObject()->GetComponent<engine::CameraNoise>();
    while (progress <= 1) {
        if (RunEnding()) co_return;
        engine::Transform* t = MyTransform.Get();
        if (!t) co_return;
        // Progress follows the distance covered, not the time. With 400 to fly, 100 covered gives
        // 0.25. A distance of zero gives 2, which ends the loop after this pass but still runs the
        // half-way step, so the track rebuild is not skipped.
        progress = flyDistance > 0 ? std::abs(startZ - t->position().z) / flyDistance : 2.0f;
        // e is the speed gained so far and r its share of the base speed. With a MovementSpeed of
        // 20 and an Acceleration of 2, five seconds give e = 10 and r = 0.5: SpeedUpModifier
        // becomes 1.5 and Movement.z 30 times the frame time.
        const float e = (engine::Time::time() - startTime) * s.Acceleration;
        const float r = s.MovementSpeed > 0 ? e / s.MovementSpeed : 0.0f;
        SpeedUpModifier = 1 + r;
        // The flying animation speeds up with r, scaled by its multiplier: an initial 1 with a
        // multiplier of 0.5 gives 1.25 at r = 0.5.
        if (engine::Animator* a = MyAnimator.Get()) a->SetFloat(FlyLoopSpeedId, s.InitialFlyLoopSpeed + r * s.InitialFlyLoopSpeed * s.FlyLoopSpeedMultiplier);
        if (engine::CameraNoise* n = noise.Get()) n->amplitudeGain = r * s.CameraShakeMultiplier;
        Movement.z = (s.MovementSpeed + e) * engine::Time::deltaTime();
        Cameras().MoveBackdrop(RunCameras::Backdrop::EarthMovement, progress);
        if (!restartLevelGenerationUnpaused && progress >= 0.5f) {
            // Set before the wait below, so this step runs once per flight.
            restartLevelGenerationUnpaused = true;
            if (!startSuperHeroJob->IsDone()) {
                SetOverlay(true, Reason::SuperHeroWaitJob);
                co_await WaitFor([&startSuperHeroJob] { return startSuperHeroJob->IsDone(); },
                                 [&startSuperHeroJob] { return !LevelManager::Instance() || LandingJobLost(startSuperHeroJob); },
                                 "the landing job", nullptr);
                // The overlay comes down before the ending check, so leaving here does not keep it
                // on screen.
                SetOverlay(false, Reason::SuperHeroWaitJob);
                if (RunEnding()) co_return;
            }
            // Without the landing job's restart the old track would stay under the landing spot.
            if (!startSuperHeroJob->IsDone()) {
                Varnel::Log::WriteError("SuperFlyer: the landing job did not finish; the flight queues the track rebuild itself");
                QueueTrackRebuild();
            }
            // The normal path gets here only half-way, so a restart held by this flag cannot go on
            // while the flight is in its first half.
            JobQueueJobs::RestartLevelGeneration::PausedState1 = false;
            LevelManager::Instance()->CheckEnergyCheckpointMissed();
        }
        if (!closeToEnd && progress >= 0.5f) {
            closeToEnd = true;
            DestroyNow(effectObj);
            effectObj = MakeSpeedLines("Effect_SpeedLines_in_Space_Intense");
        }
        // The wind grows with the flight's progress.
        if (sfxON) RunContext::Current().Audio().SetLoopingSoundVolume(progress, progress, 7000);
        co_await nullptr;
    }
    // Takes back the flight's acceleration, which would otherwise stay on this controller.
    SpeedUpModifier = 1;
    DestroyNow(effectObj);
    if (sfxON) RunContext::Current().Audio().ClearLoopingEffectSound();
    // Steering ends here, so the player cannot move the character during the flash and the
    // landing.
    ControlState = CS::AnimationControl;
    startTime = engine::Time::time();
    progress = 0;
    co_await nullptr;

    // --- flash back to the world ---
    while ((progress = flashProgress()) < 1) {
        if (RunEnding()) co_return;
        co_await nullptr;
    }
    if (RunEnding()) co_return;
    if ((curves = CurveController::Instance())) curves->SetOverrideFogSettings(false, engine::Color(1, 1, 1, 1), 0, 0);
    MyTransform.Get()->setRotation(glm::quat(1, 0, 0, 0));
    ReturnCoins();
    // Requested ahead of the track wait, so the effect loads during it; the result is collected at
    // the touch-down.
    std::shared_ptr<Varnel::AsyncABLoader> effectObjRequest = RunContext::Current().Resources().LoadBundleAssetAsync<engine::TemplateAsset>(
        std::string(kEffectsFolder) + "Effect_SuperHero_Landing_Land", kTemplateExtension, 0, 1, false);
    auto trackReady = [] {
        const LevelManager* l = LevelManager::Instance();
        // Active blocks alone are not enough, since they could belong to the old track; the
        // rebuild must also have reported itself done.
        return l && l->AllBlocksActivated() && JobQueueJobs::RestartLevelGenerationDone::Done;
    };
    // An empty queue before the track is ready means the rebuild is lost: nothing left would build it.
    auto rebuildLost = [] {
        const LevelManager* l = LevelManager::Instance();
        return !l || !l->MyJobQueue || l->MyJobQueue->AllDone();
    };
    // The overlay appears only if the track is late; a track built during the flight shows none.
    if (!trackReady()) {
        SetOverlay(true, Reason::SuperHeroWaitBlocksToActivate);
        bool built = false;
        co_await WaitFor(trackReady, rebuildLost, "the rebuilt track", &built);
        if (RunEnding()) co_return;
        // Running out of time is not a loss. If the queue still has jobs, the flight goes on
        // without a second rebuild queued on top of the first.
        if (!built && rebuildLost()) {
            Varnel::Log::WriteError("SuperFlyer: the track rebuild was lost; the flight queues it again");
            QueueTrackRebuild();
            co_await WaitFor(trackReady, rebuildLost, "the track rebuild queued by the flight", nullptr);
            if (RunEnding()) co_return;
        }
    }

    // --- touch-down ---
    level = LevelManager::Instance();
    level->ChangeToRunBackground();
    Cameras().Activate(RunCameras::View::Middle);
    player = playerRef.Get();
    GeneralRunner* runner = player ? player->generalRunner.Get() : nullptr;
    // Taken from the runner, because this flyer's own curve settings applied during the flight. A
    // default stands in when the runner is gone.
    const CurveController::CurveSettings runCurve = runner ? runner->GetCurveSettings() : CurveController::CurveSettings{};
    if ((curves = CurveController::Instance())) {
        curves->ChangeCurveSettings(runCurve);
        curves->CurveStrength = 1;
    }
    if (PathSliceBuilder* slices = PathSliceBuilder::Instance.Get()) slices->FollowTargetZOverride = std::numeric_limits<float>::quiet_NaN();
    co_await WaitFor([&effectObjRequest] { return effectObjRequest && effectObjRequest->isDone(); },
                     [&effectObjRequest] { return !effectObjRequest; }, "the landing effect", nullptr);
    if (const auto landing = effectObjRequest ? effectObjRequest->AssetAs<engine::TemplateAsset>() : nullptr) {
        effectObj = landing->Instantiate();
        // Created hidden, so that at the impact it only has to be switched on.
        if (engine::SceneObject* o = effectObj.Get()) o->SetActive(false);
    } else {
        Varnel::Log::WriteError("SuperFlyer: no landing effect template; the landing goes on without it");
    }
    // Asked of the screen itself, because the overlay is up only if the track had to be waited
    // for.
    if (RunContext::Current().LoadingScreen().TransparentLoadingScreenVisible()) SetOverlay(false, Reason::SuperHeroWaitBlocksToActivate);
    if (RunEnding()) co_return;
    level = LevelManager::Instance();
    // The rebuilt track starts at the origin, so only the ground height has to be looked up.
    MyTransform.Get()->setPosition(glm::vec3(0, level->CurrentGroundY(), 0));
    // The character stands at x 0 whatever lane it flew in: the runner takes over in that lane.
    CurrentLane = PreviousLane = RequestedLane = ::Enums::LANE::Middle;
    // A swipe from the flight that was not yet carried out must not move the character after the
    // landing.
    LaneChangeRequestPending = false;
    SetTriggerWithCape(SuperHeroLandId);
    model = MyAnimator.Get() ? MyAnimator.Get()->transform() : nullptr;
    SetFirstChildActive(Child(model, "Gun"), false);
    if (engine::Transform* ship = Child(model, "feichuan")) ship->gameObject()->SetActive(false);
    if (TargetFollower* dolly = Cameras().RunningDolly()) dolly->TriggerAll(true);
    ShowChaseTarget(true);
    if ((curves = CurveController::Instance())) curves->ChangeCurveSettings(runCurve);
    startTime = engine::Time::time();
    progress = 0;
    co_await nullptr;

    while ((progress = flashProgress()) < 1) {
        if (RunEnding()) co_return;
        co_await nullptr;
    }
    if (RunEnding()) co_return;

    // --- shadow grow ---
    player = playerRef.Get();
    engine::Transform* shadowObject = player ? player->Shadow.Get() : nullptr;
    if (shadowObject) shadowObject->gameObject()->SetActive(true);
    startTime = engine::Time::time();
    progress = 0;
    // The landing animation was triggered before this flash, which has used up part of it. A clip
    // of 1.2 seconds and a half flash of 0.2 leave 1.0 for the shadow to grow.
    const float landingPhase1Dur = landingPhase1Length - flashDurationHalf;
    engine::Ref<ShadowController> shadow(shadowObject ? shadowObject->gameObject()->GetComponent<ShadowController>() : nullptr);
    do {
        if (RunEnding()) co_return;
        // A clip no longer than the half flash leaves zero or less, which counts as finished after
        // one pass.
        progress = landingPhase1Dur > 0 ? (engine::Time::time() - startTime) / landingPhase1Dur : 1.0f;
        // The added 0.01 keeps the growing shadow from starting at a scale of zero.
        if (ShadowController* sc = shadow.Get()) sc->customScale = glm::vec3(progress + 0.01f);
        co_await nullptr;
    } while (progress < 1);

    // --- impact and hand-back ---
    if (ShadowController* sc = shadow.Get()) sc->customScale = glm::vec3(0.0f);
    if (engine::SceneObject* o = effectObj.Get()) {
        o->SetActive(true);
        o->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
        o->transform()->setPosition(MyTransform.Get()->position());
    }
    Cameras().ShakeCamera(CameraShakeType::Superhero_Landing_Shake, 1, 1);
    RunContext::Current().Audio().playEffectClip(AudioEffectClips::Landing, false);
    // Lets the second landing clip play out before the runner gets control.
    co_await engine::WaitForSeconds(landingPhase2Length);

    if (RunEnding()) co_return;
    level = LevelManager::Instance();
    if (EnergyController* energy = level->energyController.Get()) energy->paused = false;
    SetBoolWithCape(SuperHeroID, false);
    SetBoolWithCape(OnGroundId, true);
    ControlState = CS::FullControl;
    // Released before EndGameMode, so anything reached from there that looks at the handle sees
    // the flight as over.
    FlyHandle.Reset();
    level->EndGameMode(0);
    DestroyNow(effectObj);
}

}  // namespace Brivo
