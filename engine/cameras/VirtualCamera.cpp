/*
 * Works out a camera's pose from its targets and keeps the shared list of enabled cameras with the
 * counter that orders their raises. UpdateState reads the transform, writes the aimed pose back,
 * and only then adds noise to the returned state.
 */
#include "engine/cameras/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraNoise.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

std::vector<VirtualCamera*>& EnabledList() {
    static std::vector<VirtualCamera*> list;
    return list;
}

std::uint64_t NextRaise() {
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

void VirtualCamera::setPriority(int priority) {
    if (priority == priority_) return;
    priority_ = priority;
    raiseOrder_ = NextRaise();
}

bool VirtualCamera::isLive() const { return CameraBrain::IsLiveInAnyBrain(*this); }

CameraState VirtualCamera::UpdateState(float time) {
    Transform* t = transform();
    glm::vec3 position = t->position();
    glm::quat rotation = t->rotation();
    Transform* target = follow.Get();
    if (body == Body::Framing && target) {
        const float tanHalf = std::tan(glm::radians(lens.fieldOfView) * 0.5f);
        // With distance 10, field of view 60 and screenY 0.75, the camera drops 10 * 0.5 * 0.577 =
        // 2.89 along its own up axis, leaving the target three quarters up the screen.
        position = target->position() - rotation * glm::vec3(0, 0, cameraDistance) -
                   rotation * glm::vec3(0, cameraDistance * (2.0f * screenY - 1.0f) * tanHalf, 0);
    } else {
        if (target) position = target->position() + followOffset;
        if (Transform* aim = lookAt.Get()) {
            const glm::vec3 towards = aim->position() - position;
            // A target at the camera's own position gives no direction, so the rotation stays.
            if (glm::length(towards) > 1e-5f) rotation = Transform::LookRotation(towards);
        }
    }
    // Written before the noise: a camera without a follow target starts from this position next
    // time, and noise in it would pile up.
    t->SetPositionAndRotation(position, rotation);

    CameraState state{position, rotation, lens};
    if (auto* noise = gameObject()->GetComponent<CameraNoise>(); noise && noise->enabled()) {
        state.position += rotation * noise->PositionAt(time);
        state.rotation = rotation * Transform::EulerToQuat(noise->RotationAt(time));
    }
    return state;
}

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() { return EnabledList(); }

void VirtualCamera::OnEnable() {
    EnabledList().push_back(this);
    raiseOrder_ = NextRaise();
}

void VirtualCamera::OnDisable() { std::erase(EnabledList(), this); }

}  // namespace engine
