/*
 * Turns a rigged mesh into a culling box and into draw items, one for each submesh that has a
 * material.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const Transform* SkinnedMeshRenderer::Space() const {
    if (Transform* bone = rootBone.Get()) return bone;
    return transform();
}

// Bounds set by hand win over the mesh's own; with neither, the default-constructed box is
// returned.
Bounds SkinnedMeshRenderer::localBounds() const {
    if (hasLocalBounds_ || !sharedMesh) return localBounds_;
    return sharedMesh->bounds();
}

Bounds SkinnedMeshRenderer::bounds() const { return Bounds::Transformed(localBounds(), Space()->localToWorldMatrix()); }

void SkinnedMeshRenderer::AppendDraws(std::vector<DrawItem>& out) const {
    if (!sharedMesh || sharedMesh->vertexCount() == 0) return;
    const glm::mat4 l2w = transform()->localToWorldMatrix();
    // Three submeshes with two materials give two items, and surplus materials are ignored.
    const std::size_t count = std::min(static_cast<std::size_t>(sharedMesh->subMeshCount()), sharedMaterials.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Skipping does not shift the rest: with slot 0 empty, slot 1 still draws submesh 1.
        if (!sharedMaterials[i]) continue;
        DrawItem item;
        item.renderer = this;
        item.mesh = sharedMesh.get();
        item.submesh = static_cast<int>(i);
        item.material = sharedMaterials[i].get();
        item.localToWorld = l2w;
        item.sortingOrder = sortingOrder;
        out.push_back(item);
    }
}

}  // namespace engine
