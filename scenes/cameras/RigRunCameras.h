#pragma once
// The scenes' camera rig as the run's cameras: every call goes to the rig registered at that moment
// (CameraController::Instance()) and to the main menu's anchor, and does what the stand-in does
// while there is none. The rig, and the menu's anchor, hand it to the run's context as they come up;
// the rig takes it back as it goes.
#include "level/context/RunCameras.h"

namespace Brivo {

class RigRunCameras final : public RunCameras {
public:
    // The one the rig hands over; it outlives every rig.
    static RigRunCameras& Get();
    // Puts it into the run's context; the context's other members stay.
    static void HandToRun();
    // Takes it out of the run's context when it is the one there.
    static void TakeFromRun();

    engine::VirtualCamera* Camera(View view) const override;
    engine::VirtualCamera* ActiveCamera() const override;
    void SetCameraActive(engine::VirtualCamera* camera) override;
    void Activate(View view) override;
    bool Settled(View view) const override;
    float DefaultBlendDuration() const override;
    void CutAllBlends(bool cut) override;
    void BlendsIgnoreTimeScale(bool ignore) override;
    void DisableMenuCameras() override;

    engine::Camera* MainCamera() const override;
    void SetMainCameraClearFlags(engine::CameraClearFlags flags) override;

    void ShakeCamera(CameraShakeType type, float durationMultiplier, float shakeMultiplier) override;
    void LoadShakeSignals() override;

    TargetFollower* RunningDolly() const override;
    SimpleTargetFollower* TransitionDolly() const override;
    engine::SceneObject* RunBackground() const override;
    engine::SceneObject* SpaceBackground() const override;
    void MoveBackdrop(Backdrop backdrop, float progress) override;

    bool MenuShown() const override;
    float MenuBaseFarZ() const override;
    MenuLight MenuLighting() const override;
};

}  // namespace Brivo
