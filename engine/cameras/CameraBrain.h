#pragma once
// Sits on the real camera (or on a child of it: it drives the Camera on its own object, else the
// nearest one above) and shows the virtual cameras: see Cameras.h for the rules. An
// ImpulseListener on the same object adds the shake last, in the camera's own axes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/cameras/CameraBlendDefinition.h"
#include "engine/cameras/CameraState.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class CameraBlendSettings;
class VirtualCamera;

class CameraBrain : public Component {
public:
    enum class UpdateMethod { Update, LateUpdate };

    // Serialised.
    CameraBlendDefinition defaultBlend;
    std::shared_ptr<CameraBlendSettings> customBlends;  // may be swapped at any time
    bool ignoreTimeScale = false;
    UpdateMethod updateMethod = UpdateMethod::LateUpdate;

    // The camera shown, or being blended to; nullptr before the first update that found one.
    VirtualCamera* activeVirtualCamera() const;
    bool IsBlending() const;
    // 0..1 through the running blend (not eased); 1 when none runs.
    float blendProgress() const;
    // Shown, or part of the running blend.
    bool IsLive(const VirtualCamera& camera) const;
    static bool IsLiveInAnyBrain(const VirtualCamera& camera);
    // What a change between these names would use: the custom blend, else the default.
    CameraBlendDefinition BlendFor(const std::string& from, const std::string& to) const;
    // The last pose and lens written to the camera.
    const CameraState& output() const { return output_; }
    Camera* outputCamera() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    // A shown camera, or a blend from an earlier one (itself perhaps a blend) into it.
    struct Mix {
        Ref<VirtualCamera> camera;  // empty once destroyed: `last` stands in for it
        CameraState last;
        std::unique_ptr<Mix> from;
        CameraBlendDefinition blend;
        float elapsed = 0.0f;
    };

private:
    void Step();
    CameraState Evaluate(Mix& mix, float time);
    void Advance(Mix& mix, float dt);
    VirtualCamera* Choose() const;
    // Mixes are kept once they end, so a cut or blend allocates nothing after the first few.
    std::unique_ptr<Mix> TakeMix();
    void Release(std::unique_ptr<Mix> mix);  // the mix and every mix it blends from

    std::unique_ptr<Mix> current_;
    std::vector<std::unique_ptr<Mix>> spareMixes_;
    CameraState output_;
};

}  // namespace engine
