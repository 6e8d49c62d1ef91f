#pragma once
// The camera rig as the run sees it: the run's virtual cameras and the brain that blends between
// them, the main camera, the shakes, the dollies the cameras follow, the flight's backdrops, and the
// main menu's camera anchor, whose light the character keeps outside a level. The scenes' rig
// implements it; the stand-in films nothing: no camera, no dolly, no blend to wait for, and the
// menu's light as it is before any menu came up.
#include <cstdint>

#include <glm/vec4.hpp>

#include "core/cameras/CameraShakeType.h"
#include "engine/render/Color.h"

namespace engine {
class Camera;
class SceneObject;
class VirtualCamera;
enum class CameraClearFlags;
}  // namespace engine

namespace Brivo {

class SimpleTargetFollower;
class TargetFollower;

class RunCameras {
public:
    // The run's virtual cameras, by the view each gives.
    enum class View : std::uint8_t {
        Middle,
        Right,
        Left,
        LookUp,
        LookDown,
        LookAtDistance,
        WallRunMiddle,
        WallRunRight,
        WallRunLeft,
        FirstPersonRunning,
        FirstPersonSliding,
        SuperHeroLandingMiddle,
        SuperHeroLandingRight,
        SuperHeroLandingLeft,
    };
    // The backdrop motions of the super-hero flight.
    enum class Backdrop : std::uint8_t { EarthPreparation, SpacePreparation, EarthMovement };
    // The main menu's light on the character; the colours are times their intensities.
    struct MenuLight {
        glm::vec4 direction{0.0f, 0.0f, 1.0f, 0.0f};
        engine::Color color{1.0f};
        engine::Color ambient{1.0f};
    };

    virtual ~RunCameras() = default;

    // -- The run's cameras.
    // The rig's camera for that view; null when it has none.
    virtual engine::VirtualCamera* Camera(View) const { return nullptr; }
    // The live virtual camera; null before one was raised.
    virtual engine::VirtualCamera* ActiveCamera() const { return nullptr; }
    // Raises the camera (no change when it is live already) and lowers the one live before.
    virtual void SetCameraActive(engine::VirtualCamera*) {}
    // SetCameraActive of the rig's camera for that view.
    virtual void Activate(View) {}
    // The view's camera is live and no blend runs; true without a rig: there is nothing to wait for.
    virtual bool Settled(View) const { return true; }
    // The brain's default blend time in seconds; 0 without a brain.
    virtual float DefaultBlendDuration() const { return 0.0f; }
    // The brain cuts between every pair of cameras (true) or blends as usual again (false).
    virtual void CutAllBlends(bool) {}
    // The brain blends in unscaled time (the level start-up runs while game time stands still).
    virtual void BlendsIgnoreTimeScale(bool) {}
    // Switches the menu's camera group off.
    virtual void DisableMenuCameras() {}

    // -- The main camera that renders them; null without a rig.
    virtual engine::Camera* MainCamera() const { return nullptr; }
    virtual void SetMainCameraClearFlags(engine::CameraClearFlags) {}

    // -- Shakes.
    // Fires one shake of that type; nothing while its signal is not loaded.
    virtual void ShakeCamera(CameraShakeType, float /*durationMultiplier*/, float /*shakeMultiplier*/) {}
    // Starts loading, on the rig, the shake signals not loaded yet.
    virtual void LoadShakeSignals() {}

    // -- What the cameras follow, and what they show behind the run.
    // The running camera dolly; null without one.
    virtual TargetFollower* RunningDolly() const { return nullptr; }
    // The level transition's dolly, the running dolly's sibling in the rig; null without one.
    virtual SimpleTargetFollower* TransitionDolly() const { return nullptr; }
    virtual engine::SceneObject* RunBackground() const { return nullptr; }
    virtual engine::SceneObject* SpaceBackground() const { return nullptr; }
    // Puts that backdrop at `progress` (0..1) of its motion.
    virtual void MoveBackdrop(Backdrop, float /*progress*/) {}

    // -- The main menu's camera anchor; its values stay from the last menu through a run.
    // The menu scene is up.
    virtual bool MenuShown() const { return false; }
    // The far z of the base the menu characters stand on; the level start waits for the player to
    // pass it.
    virtual float MenuBaseFarZ() const { return 0.0f; }
    virtual MenuLight MenuLighting() const { return {}; }

    // The stand-in used while no rig was handed to the run.
    static RunCameras& None();
};

}  // namespace Brivo
