/*
 * Raises one virtual camera at a time by priority and leaves the visible blend between cameras to
 * the brain on the rig's first child. The Activate methods all end in SetCameraActive, which
 * lowers the camera raised before, remembers it in PrevCamera and raises the new one; LateUpdate
 * later switches the remembered one off when it is no longer live. The three lane cameras are
 * exempt from that switching off. Shakes work only after LoadSignalSources has filled
 * signalSources, which Awake empties, and are played through the impulse source that ShakeSource
 * picks. The remaining methods move the raised camera for a while or change the main camera's
 * layers, clear flags and culling volume.
 */
#include "scenes/cameras/CameraController.h"

#include <algorithm>

#include "core/logging/Log.h"
#include "core/resources/AsyncABLoader.h"
#include "core/tools/Tools.h"
#include "core/config/GameConstant.h"
#include "engine/cameras/CameraBlendSettings.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/ImpulseSignal.h"
#include "engine/cameras/ImpulseSource.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Waits.h"
#include "engine/time/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "runner/MainCharacterController.h"
#include "scenes/cameras/MenuCameras.h"
#include "core/cameras/TargetFollower.h"
#include "core/components/TransformLerp.h"
#include "scenes/cameras/RigRunCameras.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Brivo {
namespace {

using RunCamera = engine::Ref<engine::VirtualCamera> CameraController::*;

// Ties a camera field to the name it is registered under. Registration, priority reset and
// switching off all loop over the table of these, so a camera added to the table gets all three,
// while one left out gets none of them.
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
// Has to equal the number of lane entries at the head of the table, and those have to be the same
// three that IsLaneCamera compares with. DisableAllCameras starts at this index, so with 3 the
// first camera it switches off is LookUp; a camera inserted before Left would shift a lane camera
// into that range.
constexpr std::size_t kLaneCameraCount = 3;

}  // namespace

void CameraController::Register() {
    auto builder = engine::RegisterComponent<CameraController>("CameraController");
    builder.Field("mainCamera", &CameraController::mainCamera)
        .Field("runningCameraDolly", &CameraController::runningCameraDolly);
    for (const RunCameraSlot& slot : kRunCameras) builder.Field(slot.name, slot.member);
    builder.Field("cutAllBlends", &CameraController::cutAllBlends)
        .Field("defaultCustomBlends", &CameraController::defaultCustomBlends)
        .Field("runBackground", &CameraController::runBackground)
        .Field("spaceBackground", &CameraController::spaceBackground)
        .Field("earthPreparationLerp", &CameraController::earthPreparationLerp)
        .Field("spacePreparationLerp", &CameraController::spacePreparationLerp)
        .Field("earthMovementLerp", &CameraController::earthMovementLerp)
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
    // The brain is looked up on the first child only, so the order of children under this object
    // matters. A missing child and a child without a brain both end in the error below, where
    // "/#0" in the path marks the missing child.
    engine::Transform* rig = transform()->GetChild(0);
    engine::CameraBrain* brain = rig ? rig->gameObject()->GetComponent<engine::CameraBrain>() : nullptr;
    cameraBrain = brain;
    // Setup goes on without a brain: cameras can still be raised and lowered, and both blend
    // duration getters then return 0.
    if (!brain) {
        const std::string where = rig ? Varnel::Tools::getFullPath(rig) : Varnel::Tools::getFullPath(transform()) + "/#0";
        Varnel::Log::WriteError(this, "No camera brain on " + where);
    } else {
        brain->updateMethod = engine::CameraBrain::UpdateMethod::LateUpdate;
    }
    DisableAllCameras();
    // Empty slots are what LoadSignalSources looks for, so after this it requests every signal
    // again, and ShakeCamera does nothing until they arrive.
    signalSources = {};
    // A duplicate goes through the setup above on its own cameras, but only the registered
    // instance may make the hand-over to the run.
    if (Instance() == this) RigRunCameras::HandToRun();
}

void CameraController::OnDestroy() {
    // A duplicate's end leaves the registered rig with the run.
    const CameraController* registered = Instance();
    // With no instance registered any more, the run's hold on the rig is released as well.
    if (!registered || registered == this) RigRunCameras::TakeFromRun();
}

// Puts away the camera that was blended out. It has to stay switched on while the brain still
// shows it, so this waits for isLive to turn false instead of acting at the moment of the change.
void CameraController::LateUpdate() {
    engine::VirtualCamera* previous = PrevCamera.Get();
    if (previous && previous->gameObject()->activeSelf() && !IsLaneCamera(previous) && !previous->isLive() &&
        previous != ActiveCamera.Get())
        previous->gameObject()->SetActive(false);
}

bool CameraController::IsLaneCamera(const engine::VirtualCamera* camera) const {
    return camera && (camera == Left.Get() || camera == Right.Get() || camera == Middle.Get());
}

// Example: with Middle raised, a call for LookUp lowers Middle, keeps it on as PrevCamera, then
// switches LookUp on and raises it. A following call for Left lowers LookUp and makes it
// PrevCamera; LookUp stays on until LateUpdate finds it no longer live. Null and the camera
// already raised change nothing and are only logged.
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
        // Only one former camera is remembered. If a third is raised before LateUpdate has put the
        // older one away, that one is switched off here, even in the middle of its blend, because
        // PrevCamera is about to be overwritten and nothing would find it afterwards.
        engine::VirtualCamera* previous = PrevCamera.Get();
        if (previous && previous->gameObject()->activeSelf() && !IsLaneCamera(previous) && previous != active)
            previous->gameObject()->SetActive(false);
        PrevCamera = active;
        active->setPriority(lowPrio);
    }
    // Has to come after the step above, since the target can be the very camera just switched off
    // there: going from LookUp to LookDown and straight back to LookUp finds LookUp as PrevCamera,
    // turns it off and needs it on again here.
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

void CameraController::ActivateMainMenuCamera() { SetMenuCameraActive(&MenuCameras::MainMenuCamera); }
void CameraController::ActivateMenuCharacterCamera() { SetMenuCameraActive(&MenuCameras::MenuCharacterCamera); }
void CameraController::ActivateMenuMissionCompleteCamera() { SetMenuCameraActive(&MenuCameras::MenuMissionCompleteCamera); }
void CameraController::ActivateMetaSurfaceCamera() { SetMenuCameraActive(&MenuCameras::MetaSurface); }
void CameraController::ActivateMetaBasementCamera() { SetMenuCameraActive(&MenuCameras::MetaBasement); }
void CameraController::ActivateMetaGeneratorCamera() { SetMenuCameraActive(&MenuCameras::MetaGenerator); }

// Takes a pointer to member so that the menu group is checked for null before one of its cameras
// is read. It does not switch on the group's own object, which is the task of EnableMenuCameras.
// An unset camera in the group ends in the error of SetCameraActive.
void CameraController::SetMenuCameraActive(engine::Ref<engine::VirtualCamera> MenuCameras::*camera) {
    MenuCameras* menu = menuCameras.Get();
    if (!menu) {
        Varnel::Log::WriteError(this, "No menu cameras for a menu camera");
        return;
    }
    SetCameraActive((menu->*camera).Get());
}

void CameraController::ResetPriority() {
    for (const RunCameraSlot& slot : kRunCameras)
        if (engine::VirtualCamera* camera = (this->*slot.member).Get()) camera->setPriority(lowPrio);
    // The group is passed over while its object is switched off, so its cameras then keep the
    // priorities they had.
    if (MenuCameras* menu = menuCameras.Get())
        if (menu->gameObject()->activeSelf()) menu->ResetPriority();
}

// Priorities are reset before the menu group is switched off, because ResetPriority skips an
// inactive group. The lane cameras are lowered but stay on.
void CameraController::DisableAllCameras() {
    ResetPriority();
    for (std::size_t i = kLaneCameraCount; i < std::size(kRunCameras); ++i)
        if (engine::VirtualCamera* camera = (this->*kRunCameras[i].member).Get()) camera->gameObject()->SetActive(false);
    DisableMenuCameras();
}

void CameraController::EnableMenuCameras() {
    if (MenuCameras* menu = menuCameras.Get()) menu->gameObject()->SetActive(true);
}

void CameraController::DisableMenuCameras() {
    if (MenuCameras* menu = menuCameras.Get()) menu->gameObject()->SetActive(false);
}

float CameraController::GetDefaultBlendDuration() const {
    const engine::CameraBrain* brain = cameraBrain.Get();
    return brain ? brain->defaultBlend.time : 0.0f;
}

// The blend is looked up by the names of the cameras' objects, so renaming such an object can
// change which blend is found. A null camera is passed as an empty name.
float CameraController::GetBlendDuration(const engine::VirtualCamera* fromCamera,
                                         const engine::VirtualCamera* toCamera) const {
    const engine::CameraBrain* brain = cameraBrain.Get();
    if (!brain) return 0.0f;
    const std::string from = fromCamera ? fromCamera->gameObject()->name() : std::string();
    const std::string to = toCamera ? toCamera->gameObject()->name() : std::string();
    return brain->BlendFor(from, to).time;
}

// When a level exists, its character is the only one considered, even if unset; the global player
// transform counts only without a level. A character without a source falls through to the rig's
// own field, then to a component on this object, so the result may still be null.
engine::ImpulseSource* CameraController::ShakeSource() const {
    const MainCharacterController* character = nullptr;
    if (LevelManager* level = LevelManager::Instance()) {
        character = level->MainCharacterController.Get();
    } else if (engine::Transform* player = GameConstant::PlayerTransform.Get()) {
        character = player->gameObject()->GetComponent<MainCharacterController>();
    }
    if (character)
        if (engine::ImpulseSource* source = character->cameraImpulseSource.Get()) return source;
    // A rig without a player (menus, tests) shakes from its own source.
    if (engine::ImpulseSource* own = impulseSource.Get()) return own;
    return gameObject()->GetComponent<engine::ImpulseSource>();
}

// A type out of range, a signal not loaded and a missing source each drop the shake silently. The
// source may belong to the character, and the signal, envelope and gain written here stay on it
// after the call.
void CameraController::ShakeCamera(CameraShakeType cameraShakeType, float durationMultiplier, float shakeMultiplier) {
    const int index = static_cast<int>(cameraShakeType);
    if (index < 0 || index >= kSignalCount) return;
    const std::shared_ptr<engine::ImpulseSignal>& signal = signalSources[static_cast<std::size_t>(index)];
    if (!signal) return;
    engine::ImpulseSource* source = ShakeSource();
    if (!source) return;
    source->rawSignal = signal;
    // The signal's own length counts towards the time: a sustainTime of 0.2 with a signal of 0.8
    // seconds and a multiplier of 2 gives 2 seconds.
    const float t = (sustainTime + signal->duration) * durationMultiplier;
    source->envelope.sustainTime = t;
    source->envelope.decayTime = t;
    source->amplitudeGain = amplitudeGain * shakeMultiplier;
    // Comes last, so that the impulse is made with the values set above.
    source->GenerateImpulse();
}

// Requests all missing signals at once, then collects them over the following frames. Slots
// already filled are skipped, so running it again after it has ended retries only those that
// failed.
engine::Routine CameraController::LoadSignalSources() {
    std::array<std::shared_ptr<Varnel::AsyncABLoader>, kSignalCount> loaders{};
    for (int i = 0; i < kSignalCount; ++i) {
        if (signalSources[static_cast<std::size_t>(i)]) continue;
        const std::string key = std::string("ScriptObjectAssets/") + kSignalFolder + "/" +
                                CameraShakeTypeName(static_cast<CameraShakeType>(i));
        loaders[static_cast<std::size_t>(i)] =
            RunContext::Current().Resources().LoadBundleAssetAsync<engine::ImpulseSignal>(key, ".asset", 0, 1, false);
    }
    for (;;) {
        bool allDone = true;
        for (int i = 0; i < kSignalCount; ++i) {
            auto& loader = loaders[static_cast<std::size_t>(i)];
            if (!loader) continue;
            // Collection goes in index order and stops at the first unfinished load: if 0 and 2
            // are done but 1 is not, 0 is taken now and 2 waits for a later pass.
            if (!loader->isDone()) {
                allDone = false;
                break;
            }
            signalSources[static_cast<std::size_t>(i)] = loader->AssetAs<engine::ImpulseSignal>();
            // Dropping the loader marks the slot as handled, so later passes skip it and a failure
            // is logged once.
            loader.reset();
            if (!signalSources[static_cast<std::size_t>(i)] && !RunContext::Current().Resources().ExpectResourceLoadFail())
                Varnel::Log::WriteError(this, std::string("LoadSignalSources failed ") +
                                                  CameraShakeTypeName(static_cast<CameraShakeType>(i)));
        }
        // The wait stands before the exit check, so even a run with nothing to load takes one pass
        // through it before ending.
        co_await nullptr;
        if (allDone) co_return;
    }
}

void CameraController::AddOffset(glm::vec3 offset, float duration) {
    engine::StartRoutine(this, CameraOffset(offset, duration));
}

// The duration is split into equal thirds: out to the offset, hold, and back, so 3 seconds give 1
// second each. The parameters are taken by value because the routine goes on after AddOffset has
// returned, when references to its arguments would dangle.
engine::Routine CameraController::CameraOffset(glm::vec3 offset, float duration) {
    // The camera active at the start moves, whatever is raised meanwhile.
    const engine::Ref<engine::VirtualCamera> camera = ActiveCamera;
    if (!camera.Get()) co_return;
    const glm::vec3 origin = camera.Get()->transform()->position();
    const float third = duration / 3.0f;
    // Each frame starts from where the camera is, so the motion eases out; a phase's last frame
    // lands on its goal.
    auto step = [&](float& elapsed, glm::vec3 goal) {
        // Does not check the camera, so callers have to do so after each wait, during which it may
        // be destroyed. With a third of 1 second and frames of 0.25, f is 0.25, 0.5, 0.75 and 1,
        // each applied to the distance left, which puts the camera at 25%, 62.5%, about 91% and
        // 100% of the way. A duration of 0 gives f = 1 and lands at once.
        elapsed += engine::Time::deltaTime();
        engine::Transform* t = camera.Get()->transform();
        const float f = third > 0.0f ? std::clamp(elapsed / third, 0.0f, 1.0f) : 1.0f;
        t->setPosition(f >= 1.0f ? goal : glm::mix(t->position(), goal, f));
        return elapsed >= third;
    };
    float out = 0.0f;
    while (!step(out, origin + offset)) {
        co_await nullptr;
        if (!camera.Get()) co_return;
    }
    co_await engine::WaitForSeconds(third);
    float back = 0.0f;
    while (camera.Get() && !step(back, origin)) co_await nullptr;
    if (engine::VirtualCamera* c = camera.Get()) c->transform()->setPosition(origin);
}

void CameraController::SetMainCameraClearFlags(engine::CameraClearFlags cameraClearFlags) {
    if (engine::Camera* camera = mainCamera.Get()) camera->clearFlags = cameraClearFlags;
}

// The layer number wraps at 32 to keep the shift defined, so layer 35 sets the bit of layer 3.
// RemoveLayerFromCullingMask wraps the same way and clears the same bit.
void CameraController::AddLayerToCullingMask(int layer) {
    if (engine::Camera* camera = mainCamera.Get()) camera->cullingMask |= 1u << (static_cast<unsigned>(layer) & 31u);
}

void CameraController::RemoveLayerFromCullingMask(int layer) {
    if (engine::Camera* camera = mainCamera.Get()) camera->cullingMask &= ~(1u << (static_cast<unsigned>(layer) & 31u));
}

// Replaces the culling volume with a box around the camera. With glm's default right-handed ortho,
// the shift by half the size centres the depth range on the camera: a size of 100 reaches 100 to
// each side, up and down, but about 50 along the view axis in both directions. The size has to be
// greater than the near distance of 0.001. The view matrix is read at the call, so a camera that
// moves afterwards needs another call for the box to follow.
void CameraController::SetNewCullingMatrixSize(float size) {
    engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    const glm::mat4 box = glm::ortho(-size, size, -size, size, 0.001f, size);
    camera->setCullingMatrix(box * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -size / 2.0f)) *
                             camera->worldToCameraMatrix());
}

void CameraController::ResetCullingMatrix() {
    if (engine::Camera* camera = mainCamera.Get()) camera->ResetCullingMatrix();
}

}  // namespace Brivo
