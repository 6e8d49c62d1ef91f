/*
 * Forwards the run's camera requests to whichever camera rig is registered when the call comes, so
 * the run never holds a pointer to the rig itself. One static adapter object is placed in the
 * run's context by HandToRun and removed by TakeFromRun. Views are translated to the rig's camera
 * fields through a table, which Camera, Activate and Settled share. Without a rig, queries give
 * null, zero or settled, and commands do nothing. The menu queries at the end read the main menu
 * camera's static members and need no rig.
 */
#include "scenes/cameras/RigRunCameras.h"

#include "core/cameras/SimpleTargetFollower.h"
#include "core/cameras/TargetFollower.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/context/RunContext.h"
#include "scenes/cameras/CameraController.h"
#include "core/components/TransformLerp.h"
#include "scenes/menu/MainMenuCamera.h"

namespace Brivo {

namespace {

// Looked up on every call and not cached, since a rig can go and another take its place while the
// adapter lives on.
CameraController* Rig() { return CameraController::Instance(); }

engine::CameraBrain* Brain() {
    CameraController* rig = Rig();
    return rig ? rig->cameraBrain.Get() : nullptr;
}

using ViewSlot = engine::Ref<engine::VirtualCamera> CameraController::*;

// In the order of RunCameras::View.
constexpr ViewSlot kViews[] = {
    &CameraController::Middle,
    &CameraController::Right,
    &CameraController::Left,
    &CameraController::LookUp,
    &CameraController::LookDown,
    &CameraController::LookAtDistance,
    &CameraController::WallRunMiddle,
    &CameraController::WallRunRight,
    &CameraController::WallRunLeft,
    &CameraController::FirstPersonRunning,
    &CameraController::FirstPersonSliding,
    &CameraController::SuperHeroLandingMiddle,
    &CameraController::SuperHeroLandingRight,
    &CameraController::SuperHeroLandingLeft,
};
// Catches a table whose length no longer matches the enum, provided SuperHeroLandingLeft stays the
// last view. It can't catch two swapped entries, so a reordered enum needs the table reordered by
// hand.
static_assert(std::size(kViews) == static_cast<std::size_t>(RunCameras::View::SuperHeroLandingLeft) + 1);

engine::VirtualCamera* ViewOf(const CameraController& rig, RunCameras::View view) {
    // A negative value turns into a huge index here, so the single upper bound check rejects it
    // too.
    const auto index = static_cast<std::size_t>(view);
    return index < std::size(kViews) ? (rig.*kViews[index]).Get() : nullptr;
}

}  // namespace

RigRunCameras& RigRunCameras::Get() {
    static RigRunCameras rig;
    return rig;
}

void RigRunCameras::HandToRun() {
    // The context is copied, changed in one member and installed again, which keeps whatever the
    // other members held.
    RunContext context = RunContext::Current();
    context.cameras = &Get();
    RunContext::Install(context);
}

void RigRunCameras::TakeFromRun() {
    // If other cameras have been installed in the meantime they stay; only this adapter removes
    // itself.
    if (RunContext::Current().cameras != &Get()) return;
    RunContext context = RunContext::Current();
    context.cameras = nullptr;
    RunContext::Install(context);
}

engine::VirtualCamera* RigRunCameras::Camera(View view) const {
    const CameraController* rig = Rig();
    return rig ? ViewOf(*rig, view) : nullptr;
}

engine::VirtualCamera* RigRunCameras::ActiveCamera() const {
    const CameraController* rig = Rig();
    return rig ? rig->ActiveCamera.Get() : nullptr;
}

void RigRunCameras::SetCameraActive(engine::VirtualCamera* camera) {
    if (CameraController* rig = Rig()) rig->SetCameraActive(camera);
}

void RigRunCameras::Activate(View view) {
    if (CameraController* rig = Rig()) rig->SetCameraActive(ViewOf(*rig, view));
}

bool RigRunCameras::Settled(View view) const {
    const CameraController* rig = Rig();
    // With no rig there is nothing to wait for, so a caller polling this isn't held up.
    if (!rig) return true;
    const engine::VirtualCamera* active = rig->ActiveCamera.Get();
    const engine::CameraBrain* brain = rig->cameraBrain.Get();
    // The rig's active camera alone isn't enough, as the brain may still be blending towards it.
    // The test for a null active camera keeps an unfilled view slot from matching when no camera
    // is active. A rig without a brain counts as not blending.
    return active && active == ViewOf(*rig, view) && !(brain && brain->IsBlending());
}

float RigRunCameras::DefaultBlendDuration() const {
    const CameraController* rig = Rig();
    return rig ? rig->GetDefaultBlendDuration() : 0.0f;
}

void RigRunCameras::CutAllBlends(bool cut) {
    CameraController* rig = Rig();
    engine::CameraBrain* brain = rig ? rig->cameraBrain.Get() : nullptr;
    // A brain is only ever found through a rig, so the rig is not null here. False puts the rig's
    // usual blends back, whatever was set before.
    if (brain) brain->customBlends = cut ? rig->cutAllBlends : rig->defaultCustomBlends;
}

void RigRunCameras::BlendsIgnoreTimeScale(bool ignore) {
    if (engine::CameraBrain* brain = Brain()) brain->ignoreTimeScale = ignore;
}

void RigRunCameras::DisableMenuCameras() {
    if (CameraController* rig = Rig()) rig->DisableMenuCameras();
}

engine::Camera* RigRunCameras::MainCamera() const {
    const CameraController* rig = Rig();
    return rig ? rig->mainCamera.Get() : nullptr;
}

void RigRunCameras::SetMainCameraClearFlags(engine::CameraClearFlags flags) {
    if (CameraController* rig = Rig()) rig->SetMainCameraClearFlags(flags);
}

void RigRunCameras::ShakeCamera(CameraShakeType type, float durationMultiplier, float shakeMultiplier) {
    if (CameraController* rig = Rig()) rig->ShakeCamera(type, durationMultiplier, shakeMultiplier);
}

void RigRunCameras::LoadShakeSignals() {
    // The routine is started on the rig, because the signals it loads are stored there.
    if (CameraController* rig = Rig()) engine::StartRoutine(rig, rig->LoadSignalSources());
}

TargetFollower* RigRunCameras::RunningDolly() const {
    const CameraController* rig = Rig();
    return rig ? rig->runningCameraDolly.Get() : nullptr;
}

SimpleTargetFollower* RigRunCameras::TransitionDolly() const {
    const CameraController* rig = Rig();
    // The search starts at the rig's parent, so the dolly may sit beside the rig and not only
    // below it. A rig without a parent gives null.
    engine::Transform* parent = rig ? rig->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->GetComponentInChildren<SimpleTargetFollower>(true) : nullptr;
}

engine::SceneObject* RigRunCameras::RunBackground() const {
    const CameraController* rig = Rig();
    return rig ? rig->runBackground.Get() : nullptr;
}

engine::SceneObject* RigRunCameras::SpaceBackground() const {
    const CameraController* rig = Rig();
    return rig ? rig->spaceBackground.Get() : nullptr;
}

void RigRunCameras::MoveBackdrop(Backdrop backdrop, float progress) {
    const CameraController* rig = Rig();
    if (!rig) return;
    // Stays null for a value outside the enum, and the slot it points to may itself be empty; both
    // cases end without any movement.
    const engine::Ref<TransformLerp>* lerp = nullptr;
    switch (backdrop) {
        case Backdrop::EarthPreparation: lerp = &rig->earthPreparationLerp; break;
        case Backdrop::SpacePreparation: lerp = &rig->spacePreparationLerp; break;
        case Backdrop::EarthMovement: lerp = &rig->earthMovementLerp; break;
    }
    if (TransformLerp* motion = lerp ? lerp->Get() : nullptr) motion->DoProgress(progress);
}

// Tells whether a main menu camera is registered at the moment, independently of the rig.
bool RigRunCameras::MenuShown() const { return static_cast<bool>(MainMenuCamera::instance); }

float RigRunCameras::MenuBaseFarZ() const { return MainMenuCamera::ZibBaseWorldPosFarZ; }

// Returned by value, so the caller holds a snapshot that later changes to the menu's light don't
// reach.
RunCameras::MenuLight RigRunCameras::MenuLighting() const {
    return {MainMenuCamera::MainMenuLightDir, MainMenuCamera::MainMenuLightColor, MainMenuCamera::MainMenuAmbient};
}

}  // namespace Brivo
