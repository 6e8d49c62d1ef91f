#pragma once
// A mesh renderer for rigged models. There is no skinning yet: the mesh draws in its bind pose at
// the object (or root bone), and culling uses localBounds (the mesh's bounds until set).
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;
class Transform;

class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;  // serialised
    bool updateWhenOffscreen = false;  // serialised
    Ref<Transform> rootBone;

    Bounds localBounds() const;
    void setLocalBounds(const Bounds& b) { localBounds_ = b; hasLocalBounds_ = true; }

    Bounds bounds() const override;
    void AppendDraws(std::vector<DrawItem>& out) const override;

private:
    const Transform* Space() const;
    Bounds localBounds_;
    bool hasLocalBounds_ = false;
};

}  // namespace engine
