#pragma once
// Immediate drawing outside the cameras: the render target, and meshes drawn now with the pass a
// material set (Material::SetPass). GL.h has the matrices and hand-given vertices.
#include <memory>

#include <glm/glm.hpp>

namespace engine {

class Mesh;
class RenderTexture;

class Graphics {
public:
    // nullptr: the screen. A texture not made yet is made first; one that cannot be made leaves the
    // target as it was (the reason is logged).
    static void SetRenderTarget(std::shared_ptr<RenderTexture> target);
    static std::shared_ptr<RenderTexture> activeRenderTarget();
    // submesh -1: all of them. A changed mesh is uploaded first.
    static void DrawMeshNow(Mesh& mesh, const glm::mat4& matrix, int submesh = -1);
    static void ResetForTests();
};

}  // namespace engine
