#pragma once
// One authored view. Its pose each time a brain uses it:
//   body Offset   position = follow target + followOffset (world axes); without a follow target,
//                 its own position. With a look-at target it turns to face it (world up).
//   body Framing  keeps its own rotation and stands cameraDistance behind the follow target, so that
//                 the target shows at the screen's centre line at height screenY (0 bottom, 1 top)
//                 through the lens's field of view; the look-at target is not used.
// The pose is written to its own transform (what callers read as "the camera's position"); noise
// from a CameraNoise on the same object is added to what the brain shows, not to the transform.
// Its name is its object's name; "on and off" is its object's active flag or its enabled flag.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/cameras/CameraState.h"
#include "engine/cameras/LensSettings.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

class VirtualCamera : public Component {
public:
    enum class Body { Offset, Framing };
    static constexpr int kDefaultPriority = 10;

    // Serialised.
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    glm::vec3 followOffset{0.0f, 0.0f, -10.0f};
    LensSettings lens;
    Body body = Body::Offset;
    float cameraDistance = 10.0f;
    float screenY = 0.5f;

    int priority() const { return priority_; }
    // A change counts as a raise: on equal priority the camera raised last is shown.
    void setPriority(int priority);
    // Grows with every raise (enable or priority change) of any camera.
    std::uint64_t raiseOrder() const { return raiseOrder_; }

    // Shown by a brain or part of a blend it is running.
    bool isLive() const;

    // The pose now (also written to the transform) and the lens; `time` drives the noise.
    CameraState UpdateState(float time);

    // Enabled virtual cameras on active objects, in the order they were enabled.
    static const std::vector<VirtualCamera*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_ = kDefaultPriority;
    std::uint64_t raiseOrder_ = 0;
};

}  // namespace engine
