#pragma once
// The super-hero cut scene: two virtual cameras on the player, a sequence animating the player and
// a background effect cycling through images. Its sequence and scene call these operations.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class MeshRenderer;
class PlayableDirector;
class Texture;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace Brivo {

class CutsceneCameraController : public engine::Component {
public:
    // Camera two's framing: low on screen after a change of camera, higher after a flip.
    static constexpr float kChangedScreenY = 1.0f;
    static constexpr float kFlippedScreenY = 0.2f;
    // Seconds before camera two follows the player after a change of camera.
    static constexpr float kFollowDelay = 2.0f;
    static constexpr const char* kAnimationStream = "Animation Track";

    // Serialised.
    engine::Ref<engine::Transform> CutsceneCamera;
    engine::Ref<engine::VirtualCamera> CutsceneVirtualCamOne;
    engine::Ref<engine::VirtualCamera> CutsceneVirtualCamTwo;
    engine::Ref<engine::PlayableDirector> TimelineDirector;
    engine::Ref<engine::MeshRenderer> BGEffectRenderer;
    std::vector<std::shared_ptr<engine::Texture>> BGImages;

    // The renderer's own copy of its material, made on creation.
    std::shared_ptr<engine::Material> BGEffectMat;
    int CurrentBGImageIndex = 0;

    static void Register();

    void Awake() override;
    void Start() override;

    void SetBindings();
    // Once: a second call while camera two is shown does nothing.
    void ActivateSuperHeroCutScene();
    void ChangeBGImage();
    void ChangeCamera();
    void CameraTwoFollow();
    void FlipCamera();
    void EndSuperHeroCutScene();
};

}  // namespace Brivo
