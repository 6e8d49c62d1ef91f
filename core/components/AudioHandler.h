#pragma once
// The object that hears: it carries the audio listener and follows a target (the character in a
// run). It lives in the start-up scene; the start-up detaches it and keeps it across scene loads.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioListener;
class Transform;
}  // namespace engine

namespace Brivo {

class AudioHandler : public engine::Component {
public:
    // The handler created last; empty once it is destroyed.
    static engine::Ref<AudioHandler> Instance;

    engine::Transform* MyTransform = nullptr;
    // The transform the listener follows; none: it stays where it is.
    engine::Ref<engine::Transform> FollowTarget;
    // Where the listener sits relative to the target (serialised).
    glm::vec3 FollowOffset{0.0f};
    engine::Ref<engine::AudioListener> listener;

    static void Register();

    // Registers the instance, caches the transform and makes sure a listener is there.
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Brivo
