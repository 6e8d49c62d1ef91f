/*
 * Finds the mesh to draw, keeps its world bounds and turns its submeshes into draw items. Bounds
 * and drawing both go through the same cached filter look-up, but read the filter's sharedMesh
 * afresh each time, so a swapped mesh shows at once.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Mesh* MeshRenderer::DrawnMesh() const {
    // Only a component added to or removed from this object can change which filter it has:
    // activation, reparenting and enabling elsewhere leave the one found good.
    if (const std::uint32_t stamp = gameObject()->componentsStamp(); stamp != filterStamp_) {
        filter_ = GetComponent<MeshFilter>();
        filterStamp_ = stamp;
    }
    return filter_ ? filter_->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = DrawnMesh();
    if (!mesh) {
        // Forgetting the mesh forces a new computation when one returns, even the same one. Until
        // then the bounds are a point at the object's position.
        boundsMesh_ = nullptr;
        return Bounds(transform()->position(), glm::vec3(0.0f));
    }
    const Transform* t = transform();
    const std::uint64_t world = t->worldVersion();
    if (mesh != boundsMesh_ || mesh->version() != boundsMeshVersion_ || world != boundsWorldVersion_) {
        bounds_ = Bounds::Transformed(mesh->bounds(), t->localToWorldMatrix());
        boundsMesh_ = mesh;
        boundsMeshVersion_ = mesh->version();
        boundsWorldVersion_ = world;
    }
    return bounds_;
}

void MeshRenderer::AppendDraws(std::vector<DrawItem>& out) const {
    Mesh* mesh = DrawnMesh();
    if (!mesh || mesh->vertexCount() == 0) return;
    const glm::mat4& l2w = transform()->localToWorldMatrix();
    // With 3 submeshes and 2 materials, submeshes 0 and 1 are drawn.
    const std::size_t count = std::min(static_cast<std::size_t>(mesh->subMeshCount()), sharedMaterials.size());
    for (std::size_t i = 0; i < count; ++i) {
        // An empty material slot drops its own submesh without shifting the later ones.
        if (!sharedMaterials[i]) continue;
        DrawItem item;
        item.renderer = this;
        item.mesh = mesh;
        item.submesh = static_cast<int>(i);
        item.material = sharedMaterials[i].get();
        item.localToWorld = l2w;
        item.sortingOrder = sortingOrder;
        out.push_back(item);
    }
}

}  // namespace engine
