/*
 * Puts the run into the first-person view for a limited time and back out again. DoExecution
 * claims the static FirstPersonActive flag and queues Run, which changes the coin texture and the
 * cameras once and then ticks the timer pass by pass. SkillExecutionEnded restores the texture and
 * the clear flags. The flag, the timer and the coin material are shared between activations, so a
 * refused start must leave them alone.
 */
#include "runmodes/skills/FirstPersonSkill.h"

#include "core/logging/Log.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "level/LevelManager.h"
#include "runner/BaseMovementController.h"
#include "runmodes/skills/SkillActivation.h"
#include "runmodes/skills/SkillGroupActivation.h"
#include "level/context/RunCameras.h"
#include "level/context/RunContext.h"

namespace Varnel::Skills {

namespace {

// The material is changed in place and keeps the texture until the next call, so the end of the
// skill has to set the default one again.
void SetCoinTexture(Brivo::LevelManager& level, const std::shared_ptr<engine::Texture>& texture) {
    if (engine::Material* coins = level.Effects.CoinMaterial.get()) coins->SetTexture("_MainTex", texture);
}

}  // namespace

BaseSkill::UPDATE_STATUS FirstPersonSkill::DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) {
    if (FirstPersonActive) {
        Refuse(groupActivation, skillIndex, "Multiple first person skills");
        return UPDATE_STATUS::Done;
    }
    // Looked up before the flags are set: a start without a record must not leave
    // FirstPersonActive true, or later starts would be refused.
    SkillActivation* record = Record(groupActivation, skillIndex);
    if (!record) {
        Log::WriteError("FirstPersonSkill without its activation record");
        return UPDATE_STATUS::Done;
    }
    FirstPersonActive = true;
    IsSkillActive = true;
    groupActivation.AddCoroutine(std::move(Run(*record)).Named(SkillName() + ".Run"), true, skillIndex);
    return UPDATE_STATUS::Done;
}

SkillRoutine FirstPersonSkill::Run(SkillActivation& activation) {
    PlaySound(Brivo::AudioEffectClips::HuMuJing, true);
    if (Brivo::LevelManager* level = Brivo::LevelManager::Instance()) SetCoinTexture(*level, level->FirstPersonCoinTexture);
    Duration = PowerUpDuration(activation, Brivo::Enums::RunBonusType::FirstPersonDuration);
    Brivo::RunCameras& cameras = Brivo::RunContext::Current().Cameras();
    cameras.Activate(Brivo::RunCameras::View::FirstPersonRunning);
    cameras.SetMainCameraClearFlags(engine::CameraClearFlags::SolidColor);
    for (;;) {
        // Yielding before the timer check keeps the setup pass from using up any time.
        co_yield 0.0f;
        const bool runsOn = AdvanceTimer(Duration);
        ShowRemaining(FillIcon.Get(), Duration);
        if (!runsOn) break;
        // The first-person cameras ride with the character rather than following the lane rig.
        const Brivo::RunCameras& rig = Brivo::RunContext::Current().Cameras();
        Brivo::LevelManager* level = Brivo::LevelManager::Instance();
        Brivo::MainCharacterController* character = level ? level->MainCharacterController.Get() : nullptr;
        engine::VirtualCamera* active = rig.ActiveCamera();
        // Without a camera or character only the placing is skipped; the timer above has already
        // moved on.
        if (!active || !character) continue;
        const glm::vec3 at = character->transform()->position();
        // The offset is added along the world axes, not turned with the character: at (2, 0, 50)
        // the default running offset puts the camera at (2, 1.6, 50.3).
        if (active == rig.Camera(Brivo::RunCameras::View::FirstPersonRunning)) active->transform()->setPosition(at + FirstPersonRunningPos);
        else if (active == rig.Camera(Brivo::RunCameras::View::FirstPersonSliding)) active->transform()->setPosition(at + FirstPersonSlidingPos);
    }
}

void FirstPersonSkill::SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) {
    // The base method tests this too, but its return would not stop the restoring below, which
    // would spoil the view still running.
    if (WasRefused(groupActivation, skillIndex)) return;
    GameSkill::SkillExecutionEnded(groupActivation, skillIndex);
    DestroyIndicator(UIIndicator);
    Brivo::LevelManager* level = Brivo::LevelManager::Instance();
    // A flag cleared early skips only the lane adjustment; the clear flags and the coin texture
    // are restored either way.
    if (FirstPersonActive) {
        FirstPersonActive = false;
        Brivo::MainCharacterController* character = level ? level->MainCharacterController.Get() : nullptr;
        if (Brivo::BaseMovementController* controller = character ? character->ActiveController.Get() : nullptr)
            controller->AdjustCameraToCurrentLane();
    }
    Brivo::RunContext::Current().Cameras().SetMainCameraClearFlags(engine::CameraClearFlags::Depth);
    if (level) SetCoinTexture(*level, level->DefaultCoinTex);
    IsSkillActive = false;
}

}  // namespace Varnel::Skills
