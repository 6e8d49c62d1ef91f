#pragma once
// Position, rotation and scale of a scene object, local to its parent.
// Axes: x right, y up, z forward; metres; Euler angles in degrees, applied z, then x, then y
// (roll, pitch, yaw), so a yaw of 90 turns forward (+z) into right (+x).
// World values are derived from the parent chain and cached: a change to a transform's local values
// or parent marks it and its whole subtree dirty, and the next read recomputes what it needs (the
// parents first). Non-uniform scale on a rotated parent skews as a plain matrix product would.
// Main thread only, as every scene object: reads fill the caches.
// Every change to local values or to the parent takes a fresh stamp from one counter shared by all
// transforms, so caches of world poses (physics) can tell whether anything up a chain has moved.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Transform;
// A transform's children in order, in the list slabs (ComponentMemory.h).
using ChildList = std::vector<Transform*, ListAllocator<Transform*>>;

class Transform : public Component {
public:
    Transform() = default;

    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p) { localPosition_ = p; Touch(); }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q) { localRotation_ = glm::normalize(q); Touch(); }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s) { localScale_ = s; Touch(); }
    glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void setLocalEulerAngles(glm::vec3 degrees) { localRotation_ = EulerToQuat(degrees); Touch(); }

    glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    glm::quat rotation() const;
    void setRotation(glm::quat world);
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void setEulerAngles(glm::vec3 degrees) { setRotation(EulerToQuat(degrees)); }
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(glm::vec3 p, glm::quat q) { setPosition(p); setRotation(q); }

    const glm::mat4& localMatrix() const;
    const glm::mat4& localToWorldMatrix() const;
    const glm::mat4& worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }
    glm::vec3 InverseTransformPoint(glm::vec3 p) const { return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1)); }
    glm::vec3 TransformDirection(glm::vec3 d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }
    glm::vec3 TransformVector(glm::vec3 v) const { return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0)); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void Translate(glm::vec3 delta, bool worldSpace = false);
    void Rotate(glm::vec3 eulerDegrees, bool worldSpace = false);
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});

    // Hierarchy. With worldPositionStays the world pose is kept, else the local values.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const ChildList& children() const { return children_; }
    // Room for `count` children, for a tree built whose size is known.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    // Finds a descendant by a "a/b/c" path of names.
    Transform* Find(std::string_view path) const;

    // Stamp of this transform's last change; the largest stamp along the parent chain grows whenever
    // the world pose may have changed. lastChangeStamp() is the newest stamp handed out.
    std::uint64_t changeStamp() const { return changeStamp_; }
    static std::uint64_t lastChangeStamp() { return lastStamp_; }
    // Grows each time this transform's world pose is recomputed, which only a change to it or up its
    // parent chain causes: a cache of something derived from the world pose keys on it.
    std::uint64_t worldVersion() const {
        UpdateWorld();
        return worldVersion_;
    }

    static glm::quat EulerToQuat(glm::vec3 degrees);
    static glm::vec3 QuatToEuler(glm::quat q);
    static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

private:
    friend class SceneObject;
    void Touch() {
        changeStamp_ = ++lastStamp_;
        localDirty_ = true;
        MarkWorldDirty();
    }
    void MarkWorldDirty();
    void UpdateWorld() const;

    inline static std::uint64_t lastStamp_ = 0;
    std::uint64_t changeStamp_ = 0;
    // Caches; a dirty transform has only dirty descendants, so marking stops at one already dirty.
    mutable glm::mat4 local_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    mutable glm::vec3 worldScale_{1.0f};
    mutable std::uint64_t worldVersion_ = 0;
    mutable bool localDirty_ = false;
    mutable bool worldDirty_ = false;
    mutable bool inverseDirty_ = false;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    ChildList children_;
};

}  // namespace engine
