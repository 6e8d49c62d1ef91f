#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (!mesh) return Bounds(transform()->position(), glm::vec3(0.0f));
    return Bounds::Transformed(mesh->bounds(), transform()->localToWorldMatrix());
}

void MeshRenderer::AppendDraws(std::vector<DrawItem>& out) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (!mesh || mesh->vertexCount() == 0) return;
    const glm::mat4 l2w = transform()->localToWorldMatrix();
    const std::size_t count = std::min(static_cast<std::size_t>(mesh->subMeshCount()), sharedMaterials.size());
    for (std::size_t i = 0; i < count; ++i) {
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
