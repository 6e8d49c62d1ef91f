#pragma once
// The look of a built object tree, kept so the tree can be used again instead of being made anew:
// every object under a root (the root itself left out) with its parent, place among its siblings,
// local pose and active flag, and the enabled flag of each of its components.
//
// Restore puts all of that back in the order it was taken (parents before children, siblings in
// order), so objects moved out of the tree, reparented, switched off or shuffled come back where they
// were. Objects added to the tree after the capture, or kept out of it, are left as they are. Restore fails, touching
// nothing, when an object or component of the capture is gone: such a tree cannot be used again.
// Capture and Restore reuse their storage, so restoring a tree allocates nothing. Main thread only.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class SubtreeSnapshot {
public:
    // Objects for which keepOut answers true are left out with everything under them.
    using KeepOut = bool (*)(const Transform&);
    void Capture(Transform& root, KeepOut keepOut = nullptr);
    bool Restore();
    void Clear();
    bool empty() const { return nodes_.empty(); }
    std::size_t objectCount() const { return nodes_.size(); }
    // Every object of the capture still exists.
    bool Intact() const;

private:
    struct Node {
        Ref<Transform> transform;
        Ref<Transform> parent;
        std::uint32_t siblingIndex = 0;
        std::uint32_t firstComponent = 0;
        std::uint32_t componentCount = 0;
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{1.0f};
        bool active = true;
    };
    struct ComponentState {
        Ref<Component> component;
        bool enabled = true;
    };
    void CaptureChildren(const Transform& parent, KeepOut keepOut);

    std::vector<Node> nodes_;
    std::vector<ComponentState> components_;
};

}  // namespace engine
