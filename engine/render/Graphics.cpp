/*
 * Holds the current render target and passes target changes and mesh draws to the back end, first
 * making the texture or uploading the mesh where needed.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {
std::shared_ptr<RenderTexture>& Active() {
    // Left alive at exit, like the temporary pool.
    static auto* active = new std::shared_ptr<RenderTexture>();
    return *active;
}
}  // namespace

void Graphics::SetRenderTarget(std::shared_ptr<RenderTexture> target) {
    if (target && !target->Create()) return;
    // The back end gets only a raw pointer, so this shared one keeps the texture alive while it is
    // the target.
    Active() = std::move(target);
    RenderModule::backend().SetRenderTarget(Active().get());
}

std::shared_ptr<RenderTexture> Graphics::activeRenderTarget() { return Active(); }

void Graphics::DrawMeshNow(Mesh& mesh, const glm::mat4& matrix, int submesh) {
    // A changed mesh goes through Upload, so its main-thread rule applies here too; refused
    // contents are not drawn.
    if (!mesh.isUploaded() && !mesh.Upload()) return;
    RenderModule::backend().DrawMeshNow(mesh, matrix, submesh);
}

void Graphics::ResetForTests() { Active().reset(); }

}  // namespace engine
