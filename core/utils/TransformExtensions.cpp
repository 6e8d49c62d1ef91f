#include "core/utils/TransformExtensions.h"

#include <deque>

#include "engine/core/Ref.h"

void TransformExtensions::SetX(engine::Transform& transform, float x) {
    glm::vec3 p = transform.position();
    p.x = x;
    transform.setPosition(p);
}

void TransformExtensions::SetY(engine::Transform& transform, float y) {
    glm::vec3 p = transform.position();
    p.y = y;
    transform.setPosition(p);
}

void TransformExtensions::SetZ(engine::Transform& transform, float z) {
    glm::vec3 p = transform.position();
    p.z = z;
    transform.setPosition(p);
}

void TransformExtensions::SetLocalX(engine::Transform& transform, float x) {
    glm::vec3 p = transform.localPosition();
    p.x = x;
    transform.setLocalPosition(p);
}

void TransformExtensions::SetLocalY(engine::Transform& transform, float y) {
    glm::vec3 p = transform.localPosition();
    p.y = y;
    transform.setLocalPosition(p);
}

void TransformExtensions::SetLocalZ(engine::Transform& transform, float z) {
    glm::vec3 p = transform.localPosition();
    p.z = z;
    transform.setLocalPosition(p);
}

void TransformExtensions::DestroyAllChildren(engine::Transform& transform) {
    const engine::ChildList children = transform.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::Ref<engine::Transform> child(*it);
        if (child) engine::SceneObject::DestroyImmediate(child->gameObject());
    }
}

std::vector<engine::Transform*> TransformExtensions::GetAllChildren(const engine::Transform& transform) {
    return {transform.children().begin(), transform.children().end()};
}

engine::Transform* TransformExtensions::FindDeep(engine::Transform& transform, std::string_view name) {
    engine::Transform* found = nullptr;
    ForEachTransform(transform, [&](engine::Transform* t, std::int32_t) {
        if (t->gameObject()->name() != name) return false;
        found = t;
        return true;
    });
    return found;
}

void TransformExtensions::ForEachTransform(engine::Transform& transform,
                                           const std::function<bool(engine::Transform*, std::int32_t)>& callback) {
    std::deque<engine::Transform*> pending{&transform};
    for (std::int32_t index = 0; !pending.empty(); ++index) {
        engine::Transform* t = pending.front();
        pending.pop_front();
        if (callback(t, index)) return;
        for (engine::Transform* child : t->children()) pending.push_back(child);
    }
}

void TransformExtensions::ResetTransform(engine::Transform& transform) {
    transform.setLocalPosition(glm::vec3(0.0f));
    transform.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.setLocalScale(glm::vec3(1.0f));
}
