/*
 * Switches between the run's virtual cameras by priority and fires camera shakes. SetCameraActive
 * raises one camera and lowers the last one, which stays on so the brain can blend away from it;
 * LateUpdate switches it off once it is no longer live. The lane cameras are exempt and stay on.
 * Shakes need LoadSignalSources to have filled signalSources, which Awake empties, so the loading
 * has to come after Awake.
 */
#include "scenes/CameraController.h"

#include "app/logging/Log.h"
#include "app/resources/AsyncABLoader.h"
#include "app/resources/ResLoadBase.h"
#include "app/tools/Tools.h"
#include "app/config/GameConstant.h"
#include "engine/cameras/CameraBlendSettings.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/ImpulseSignal.h"
#include "engine/cameras/ImpulseSource.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "runner/MainCharacterController.h"
#include "scenes/TargetFollower.h"

namespace Brivo {
namespace {

using RunCamera = engine::Ref<engine::VirtualCamera> CameraController::*;

// Pairs a camera field with its registered name through a pointer to member, so one table serves
// registration, priority resets and switching off. A run camera left out of it gets none of the
// three.
struct RunCameraSlot {
    RunCamera member;
    const char* name;
};

// The lane cameras first: they are only ever lowered, never switched off.
constexpr RunCameraSlot kRunCameras[] = {
    {&CameraController::Middle, "Middle"},
    {&CameraController::Right, "Right"},
    {&CameraController::Left, "Left"},
    {&CameraController::LookUp, "LookUp"},
    {&CameraController::LookDown, "LookDown"},
    {&CameraController::LookAtDistance, "LookAtDistance"},
    {&CameraController::WallRunMiddle, "WallRunMiddle"},
    {&CameraController::WallRunRight, "WallRunRight"},
    {&CameraController::WallRunLeft, "WallRunLeft"},
    {&CameraController::FirstPersonRunning, "FirstPersonRunning"},
    {&CameraController::FirstPersonSliding, "FirstPersonSliding"},
    {&CameraController::SuperHeroLandingMiddle, "SuperHeroLandingMiddle"},
    {&CameraController::SuperHeroLandingRight, "SuperHeroLandingRight"},
    {&CameraController::SuperHeroLandingLeft, "SuperHeroLandingLeft"},
};
// Must match the number of lane cameras at the head of kRunCameras: DisableAllCameras starts at
// this index, so reordering the table would switch off a lane camera.
constexpr std::size_t kLaneCameraCount = 3;

}  // namespace

void CameraController::Register() {
    auto builder = engine::RegisterComponent<CameraController>("CameraController");
    builder.Field("mainCamera", &CameraController::mainCamera)
        .Field("runningCameraDolly", &CameraController::runningCameraDolly);
    // The table's names become the field names here, so changing one changes the name under which
    // that camera is registered.
    for (const RunCameraSlot& slot : kRunCameras) builder.Field(slot.name, slot.member);
    builder.Field("cutAllBlends", &CameraController::cutAllBlends)
        .Field("defaultCustomBlends", &CameraController::defaultCustomBlends)
        .Field("runBackground", &CameraController::runBackground)
        .Field("spaceBackground", &CameraController::spaceBackground)
        .Field("menuCameras", &CameraController::menuCameras)
        .Field("lowPrio", &CameraController::lowPrio)
        .Field("highPrio", &CameraController::highPrio)
        .Field("sustainTime", &CameraController::sustainTime)
        .Field("amplitudeGain", &CameraController::amplitudeGain)
        .Field("decayTime", &CameraController::decayTime)
        .Field("impulseSource", &CameraController::impulseSource);
}

void CameraController::Awake() {
    ComponentSingletonEx::Awake();
    engine::Transform* rig = transform()->GetChild(0);
    engine::CameraBrain* brain = rig ? rig->gameObject()->GetComponent<engine::CameraBrain>() : nullptr;
    cameraBrain = brain;
    if (!brain) {
        // Without a first child there is no rig path to print, so the message gives this object's
        // path with /#0 for the missing child.
        const std::string where = rig ? Varnel::Tools::getFullPath(rig) : Varnel::Tools::getFullPath(transform()) + "/#0";
        Varnel::Log::WriteError(this, "No camera brain on " + where);
    } else {
        brain->updateMethod = engine::CameraBrain::UpdateMethod::LateUpdate;
    }
    DisableAllCameras();
    signalSources = {};
}

void CameraController::LateUpdate() {
    engine::VirtualCamera* previous = PrevCamera.Get();
    // A camera still live is part of a blend, and switching it off then would cut the blend short.
    // The ActiveCamera test matters when the old active camera was gone at the last switch:
    // PrevCamera is not updated then and may be the camera now in use.
    if (previous && previous->gameObject()->activeSelf() && !IsLaneCamera(previous) && !previous->isLive() &&
        previous != ActiveCamera.Get())
        previous->gameObject()->SetActive(false);
}

bool CameraController::IsLaneCamera(const engine::VirtualCamera* camera) const {
    return camera && (camera == Left.Get() || camera == Right.Get() || camera == Middle.Get());
}

void CameraController::SetCameraActive(engine::VirtualCamera* targetCamera) {
    if (!targetCamera) {
        Varnel::Log::WriteError(this, "SetCameraActive without a camera");
        return;
    }
    engine::VirtualCamera* active = ActiveCamera.Get();
    if (targetCamera == active) {
        engine::Log::Info("Tried to set same camera active twice " + targetCamera->gameObject()->name(), this);
        return;
    }
    if (active) {
        // Only one outgoing camera is tracked. Going from A to B to C, with A not a lane camera, A
        // is switched off here even if its blend still runs, because PrevCamera is about to become
        // B and LateUpdate would no longer see A.
        engine::VirtualCamera* previous = PrevCamera.Get();
        if (previous && previous->gameObject()->activeSelf() && !IsLaneCamera(previous) && previous != active)
            previous->gameObject()->SetActive(false);
        PrevCamera = active;
        active->setPriority(lowPrio);
    }
    // Has to come after the step above: on the way back from B to A, A is also PrevCamera and may
    // just have been switched off.
    if (!targetCamera->gameObject()->activeSelf()) targetCamera->gameObject()->SetActive(true);
    targetCamera->setPriority(highPrio);
    ActiveCamera = targetCamera;
}

void CameraController::ActivateMiddleCamera() { SetCameraActive(Middle.Get()); }
void CameraController::ActivateRightCamera() { SetCameraActive(Right.Get()); }
void CameraController::ActivateLeftCamera() { SetCameraActive(Left.Get()); }
void CameraController::ActivateLookUpCamera() { SetCameraActive(LookUp.Get()); }
void CameraController::ActivateLookDownCamera() { SetCameraActive(LookDown.Get()); }
void CameraController::ActivateLookAtDistanceCamera() { SetCameraActive(LookAtDistance.Get()); }
void CameraController::ActivateWallRunMiddleCamera() { SetCameraActive(WallRunMiddle.Get()); }
void CameraController::ActivateWallRunRightCamera() { SetCameraActive(WallRunRight.Get()); }
void CameraController::ActivateWallRunLeftCamera() { SetCameraActive(WallRunLeft.Get()); }
void CameraController::ActivateFirstPersonRunningCamera() { SetCameraActive(FirstPersonRunning.Get()); }
void CameraController::ActivateFirstPersonSlidingCamera() { SetCameraActive(FirstPersonSliding.Get()); }
void CameraController::ActivateSuperHeroLandingMiddleCamera() { SetCameraActive(SuperHeroLandingMiddle.Get()); }
void CameraController::ActivateSuperHeroLandingRightCamera() { SetCameraActive(SuperHeroLandingRight.Get()); }
void CameraController::ActivateSuperHeroLandingLeftCamera() { SetCameraActive(SuperHeroLandingLeft.Get()); }

// Lowers every run camera but leaves ActiveCamera and PrevCamera as they are.
void CameraController::ResetPriority() {
    for (const RunCameraSlot& slot : kRunCameras)
        if (engine::VirtualCamera* camera = (this->*slot.member).Get()) camera->setPriority(lowPrio);
}

void CameraController::DisableAllCameras() {
    ResetPriority();
    // The lane cameras are skipped here; ResetPriority has already lowered them.
    for (std::size_t i = kLaneCameraCount; i < std::size(kRunCameras); ++i)
        if (engine::VirtualCamera* camera = (this->*kRunCameras[i].member).Get()) camera->gameObject()->SetActive(false);
    if (engine::SceneObject* menu = menuCameras.Get()) menu->SetActive(false);
}

void CameraController::EnableMenuCameras() {
    menuCamerasEnabled = true;
    if (engine::SceneObject* menu = menuCameras.Get()) menu->SetActive(true);
}

void CameraController::DisableMenuCameras() {
    menuCamerasEnabled = false;
    if (engine::SceneObject* menu = menuCameras.Get()) menu->SetActive(false);
}

float CameraController::GetDefaultBlendDuration() const {
    const engine::CameraBrain* brain = cameraBrain.Get();
    return brain ? brain->defaultBlend.time : 0.0f;
}

// Blends are looked up by the names of the cameras' objects, so renaming an object can change
// which blend applies. A null camera is looked up under an empty name, and without a brain the
// duration is 0.
float CameraController::GetBlendDuration(const engine::VirtualCamera* fromCamera,
                                         const engine::VirtualCamera* toCamera) const {
    const engine::CameraBrain* brain = cameraBrain.Get();
    if (!brain) return 0.0f;
    const std::string from = fromCamera ? fromCamera->gameObject()->name() : std::string();
    const std::string to = toCamera ? toCamera->gameObject()->name() : std::string();
    return brain->BlendFor(from, to).time;
}

// Tries the character's own source first, then the assigned impulseSource, then one on this
// object; the result may be null. GameConstant::PlayerTransform is read only when there is no
// level at all, not when the level merely lacks a character.
engine::ImpulseSource* CameraController::ShakeSource() const {
    engine::Transform* character = nullptr;
    if (LevelManager* level = LevelManager::Instance()) {
        if (MainCharacterController* c = level->MainCharacterController.Get()) character = c->transform();
    } else {
        character = GameConstant::PlayerTransform.Get();
    }
    if (character)
        if (auto* source = character->gameObject()->GetComponent<engine::ImpulseSource>()) return source;
    if (engine::ImpulseSource* own = impulseSource.Get()) return own;
    return gameObject()->GetComponent<engine::ImpulseSource>();
}

void CameraController::ShakeCamera(CameraShakeType cameraShakeType, float durationMultiplier, float shakeMultiplier) {
    const int index = static_cast<int>(cameraShakeType);
    // The enum value is used as an array index, so a value outside the signal range is dropped
    // before it can read past the end.
    if (index < 0 || index >= kSignalCount) return;
    const std::shared_ptr<engine::ImpulseSignal>& signal = signalSources[static_cast<std::size_t>(index)];
    // Empty until its load has finished, and also after a failed load; the shake is then skipped
    // without a message.
    if (!signal) return;
    engine::ImpulseSource* source = ShakeSource();
    if (!source) return;
    // The source is shared by all shake types, so signal, envelope and gain are all set again
    // before each impulse; otherwise values from the last shake would carry over.
    source->rawSignal = signal;
    // With sustainTime 0.2, a signal duration of 0.3 and a multiplier of 2, t is 1.0.
    const float t = (sustainTime + signal->duration) * durationMultiplier;
    source->envelope.sustainTime = t;
    source->envelope.decayTime = t;
    // Built from the controller's own gain, not the source's current one, so repeated shakes do
    // not multiply up.
    source->amplitudeGain = amplitudeGain * shakeMultiplier;
    source->GenerateImpulse();
}

// Starts all the loads first and then polls them, so they can overlap instead of waiting for one
// another. Filled slots are skipped, which lets a second run ask only for the signals still
// missing.
engine::Routine CameraController::LoadSignalSources() {
    std::array<std::shared_ptr<Varnel::AsyncABLoader>, kSignalCount> loaders{};
    for (int i = 0; i < kSignalCount; ++i) {
        if (signalSources[static_cast<std::size_t>(i)]) continue;
        const std::string key = std::string("ScriptObjectAssets/") + kSignalFolder + "/" +
                                CameraShakeTypeName(static_cast<CameraShakeType>(i));
        loaders[static_cast<std::size_t>(i)] =
            Varnel::ResLoadBase::LoadBundleAssetAsync<engine::ImpulseSignal>(key, ".asset", 0, 1, false);
    }
    for (;;) {
        bool allDone = true;
        for (int i = 0; i < kSignalCount; ++i) {
            auto& loader = loaders[static_cast<std::size_t>(i)];
            // An empty loader means the slot was already filled or was dealt with in an earlier
            // pass.
            if (!loader) continue;
            if (!loader->isDone()) {
                // The pass stops at the first unfinished load, so signals are stored in index
                // order. If 0 is done and 1 is not, 0 is stored and 2 waits for a later pass even
                // if it is ready.
                allDone = false;
                break;
            }
            signalSources[static_cast<std::size_t>(i)] = loader->AssetAs<engine::ImpulseSignal>();
            // Marks the slot as handled, so later passes neither store it again nor repeat the
            // error below.
            loader.reset();
            if (!signalSources[static_cast<std::size_t>(i)] && !Varnel::ResLoadBase::ExpectResourceLoadFail())
                Varnel::Log::WriteError(this, std::string("LoadSignalSources failed ") +
                                                  CameraShakeTypeName(static_cast<CameraShakeType>(i)));
        }
        // Hands control back between passes so the loads can go on. As allDone is tested
        // afterwards, the routine suspends once even when nothing was left to load.
        co_await nullptr;
        if (allDone) co_return;
    }
}

}  // namespace Brivo
