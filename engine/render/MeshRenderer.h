#pragma once
// Draws the mesh of the MeshFilter on its object: submesh i with material i (extra materials or
// submeshes draw nothing).
// Cameras ask for the world bounds of every renderer every frame: the filter found and the bounds
// are kept until the object's own components, the mesh or the transform's world pose change.
#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void AppendDraws(std::vector<DrawItem>& out) const override;

private:
    Mesh* DrawnMesh() const;

    mutable const MeshFilter* filter_ = nullptr;
    // Attaching this renderer moved its object's stamp off 0: the first look-up always finds.
    mutable std::uint32_t filterStamp_ = 0;
    mutable Bounds bounds_;
    mutable const Mesh* boundsMesh_ = nullptr;
    mutable std::uint64_t boundsMeshVersion_ = 0;
    mutable std::uint64_t boundsWorldVersion_ = 0;
};

}  // namespace engine
