#pragma once
// The run's and the menu's camera rig (a component singleton of the "Init" scene): the main camera
// that renders the virtual cameras, the run's virtual cameras, the dolly they follow and the
// impulse shake. Other code never changes priorities itself: it raises a camera through
// SetCameraActive or one of the named activators, and the controller lowers the previous one and
// switches off cameras (other than the lane cameras) once nothing shows them any more.
#include <array>
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "core/components/ComponentSingletonEx.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "core/cameras/CameraShakeType.h"

namespace engine {
class CameraBlendSettings;
class CameraBrain;
class ImpulseSignal;
class ImpulseSource;
class Material;
class SceneObject;
class VirtualCamera;
}  // namespace engine

namespace Brivo {

class MenuCameras;
class TargetFollower;
class TransformLerp;

class CameraController : public Varnel::ComponentSingletonEx<CameraController> {
public:
    static constexpr const char* kSignalFolder = "CameraSignals";
    static constexpr int kSignalCount = static_cast<int>(CameraShakeType::COUNT);

    // Serialised (authored in the scene).
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<TargetFollower> runningCameraDolly;
    engine::Ref<engine::VirtualCamera> Middle;
    engine::Ref<engine::VirtualCamera> Right;
    engine::Ref<engine::VirtualCamera> Left;
    engine::Ref<engine::VirtualCamera> LookUp;
    engine::Ref<engine::VirtualCamera> LookDown;
    engine::Ref<engine::VirtualCamera> LookAtDistance;
    engine::Ref<engine::VirtualCamera> WallRunMiddle;
    engine::Ref<engine::VirtualCamera> WallRunRight;
    engine::Ref<engine::VirtualCamera> WallRunLeft;
    engine::Ref<engine::VirtualCamera> FirstPersonRunning;
    engine::Ref<engine::VirtualCamera> FirstPersonSliding;
    engine::Ref<engine::VirtualCamera> SuperHeroLandingMiddle;
    engine::Ref<engine::VirtualCamera> SuperHeroLandingRight;
    engine::Ref<engine::VirtualCamera> SuperHeroLandingLeft;
    // Cuts between every pair of cameras (the level start-up installs it), and the usual blends.
    std::shared_ptr<engine::CameraBlendSettings> cutAllBlends;
    std::shared_ptr<engine::CameraBlendSettings> defaultCustomBlends;
    std::shared_ptr<engine::Material> mainCamOriginalBgMat;
    engine::Ref<engine::SceneObject> runBackground;
    engine::Ref<engine::SceneObject> spaceBackground;
    // Backdrop motions of the super-hero flight, driven by its progress.
    engine::Ref<TransformLerp> earthPreparationLerp;
    engine::Ref<TransformLerp> spacePreparationLerp;
    engine::Ref<TransformLerp> earthMovementLerp;
    // The menu's and the town's cameras; may be absent.
    engine::Ref<MenuCameras> menuCameras;
    static constexpr std::int32_t kDefaultLowPrio = -256;
    std::int32_t lowPrio = kDefaultLowPrio;
    std::int32_t highPrio = 256;
    // Seconds added to a signal's duration for the shake envelope.
    float sustainTime = 0.1f;
    float amplitudeGain = 1.0f;
    // Authored but not read: a shake decays as long as it sustains.
    float decayTime = 0.7f;
    // Fires the shakes when the character carries none of its own.
    engine::Ref<engine::ImpulseSource> impulseSource;

    // Run state.
    engine::Ref<engine::VirtualCamera> ActiveCamera;
    engine::Ref<engine::VirtualCamera> PrevCamera;
    // The brain on the first child (the main camera's rig); found on creation.
    engine::Ref<engine::CameraBrain> cameraBrain;
    // One per shake type, filled by LoadSignalSources; an empty entry makes that shake silent.
    std::array<std::shared_ptr<engine::ImpulseSignal>, kSignalCount> signalSources{};

    static void Register();

    // The registered rig hands itself to the run's context, and takes itself back as it goes.
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // No change when the camera is already active (a debug line says so); else it is raised and
    // the previous one lowered.
    void SetCameraActive(engine::VirtualCamera* targetCamera);
    void ActivateMiddleCamera();
    void ActivateRightCamera();
    void ActivateLeftCamera();
    void ActivateLookUpCamera();
    void ActivateLookDownCamera();
    void ActivateLookAtDistanceCamera();
    void ActivateWallRunMiddleCamera();
    void ActivateWallRunRightCamera();
    void ActivateWallRunLeftCamera();
    void ActivateFirstPersonRunningCamera();
    void ActivateFirstPersonSlidingCamera();
    void ActivateSuperHeroLandingMiddleCamera();
    void ActivateSuperHeroLandingRightCamera();
    void ActivateSuperHeroLandingLeftCamera();
    // The menu group's cameras; nothing without the group.
    void ActivateMainMenuCamera();
    void ActivateMenuCharacterCamera();
    void ActivateMenuMissionCompleteCamera();
    void ActivateMetaSurfaceCamera();
    void ActivateMetaBasementCamera();
    void ActivateMetaGeneratorCamera();

    // Every run camera to lowPrio, and the menu group's while that group is on.
    void ResetPriority();
    // ResetPriority, then every run camera but the lane ones and the menu cameras off.
    void DisableAllCameras();
    // Activates / deactivates the menu's camera group.
    virtual void EnableMenuCameras();
    void DisableMenuCameras();

    // The brain's default blend time in seconds (0 without a brain).
    float GetDefaultBlendDuration() const;
    float GetBlendDuration(const engine::VirtualCamera* fromCamera, const engine::VirtualCamera* toCamera) const;

    // Fires one impulse of that type's signal; nothing while the signal is not loaded.
    void ShakeCamera(CameraShakeType cameraShakeType, float durationMultiplier, float shakeMultiplier);
    // Loads the missing signal assets, one step per frame.
    engine::Routine LoadSignalSources();

    // Moves the camera active now by `offset` and back again over `duration` seconds (a third out,
    // a third held, a third back).
    void AddOffset(glm::vec3 offset, float duration);
    engine::Routine CameraOffset(glm::vec3 offset, float duration);

    void SetMainCameraClearFlags(engine::CameraClearFlags cameraClearFlags);
    // Bit (layer & 31) of the main camera's culling mask.
    void AddLayerToCullingMask(int layer);
    void RemoveLayerFromCullingMask(int layer);
    // Culls through an orthographic box of half-size `size` ahead of the main camera.
    void SetNewCullingMatrixSize(float size);
    void ResetCullingMatrix();

private:
    void SetMenuCameraActive(engine::Ref<engine::VirtualCamera> MenuCameras::*camera);
    engine::ImpulseSource* ShakeSource() const;
    bool IsLaneCamera(const engine::VirtualCamera* camera) const;
};

}  // namespace Brivo
