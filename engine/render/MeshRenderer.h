#pragma once
// Draws the mesh of the MeshFilter on its object: submesh i with material i (extra materials or
// submeshes draw nothing).
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void AppendDraws(std::vector<DrawItem>& out) const override;
};

}  // namespace engine
