#pragma once
// What the render module asks of a back end (the null one for headless runs and tests, a window's
// one later). Everything runs on the main thread. The structures handed over are valid for the
// call only: a back end copies what it keeps and holds no pointer past the call, but for the mesh
// and sprite of a DrawRenderer item, which live on until that camera's EndCamera.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Gui.h"
#include "engine/render/GuiStyle.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"

namespace engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;
class Texture2D;

// One camera's render: where, how to clear, with which matrices.
struct CameraPass {
    const Camera* camera = nullptr;
    RenderTexture* target = nullptr;  // nullptr: the screen
    Rect pixelRect;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background{0.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
};

// Vertices given between GL::Begin and GL::End, drawn with the pass last set.
struct ImmediateDraw {
    int mode = 4;  // GL::kTriangles
    std::vector<glm::vec3> vertices;
    glm::mat4 modelView{1.0f};
    glm::mat4 projection{1.0f};
};

struct GuiCommand {
    enum class Kind { Label, Texture };
    Kind kind = Kind::Label;
    Rect rect;
    int depth = 0;
    Color color{1.0f};
    // Labels.
    std::string text;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = false;
    bool wordWrap = false;
    RectOffset padding;
    // Textures.
    std::shared_ptr<Texture> texture;
    ScaleMode scaleMode = ScaleMode::StretchToFill;
    bool alphaBlend = true;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void BeginFrame() {}
    virtual void EndFrame() {}
    // Whether this frame's canvases, drawn over the cameras, cover the whole screen with opaque
    // pixels: then the cameras that draw into the screen are not drawn. Asked once a frame, after
    // BeginFrame and before the cameras.
    virtual bool CanvasesCoverScreen() { return false; }

    virtual bool CreateRenderTexture(RenderTexture& texture) = 0;
    virtual void ReleaseRenderTexture(RenderTexture& texture) = 0;
    virtual void DiscardContents(RenderTexture&) {}
    virtual void UploadTexture(const Texture2D& texture) = 0;
    virtual void UploadMesh(const Mesh& mesh) = 0;
    // A mesh died: whatever the back end keeps for it goes. Called from the mesh's destructor, on
    // whichever thread lets go of it last (the exception to the main-thread rule).
    virtual void ReleaseMesh(std::uint64_t meshGpuId) { (void)meshGpuId; }
    // A texture (not a render texture, which has its own release) died, the same way.
    virtual void ReleaseTexture(std::uint64_t textureGpuId) { (void)textureGpuId; }

    // Immediate drawing.
    virtual void SetRenderTarget(RenderTexture* target) = 0;
    virtual void Clear(bool clearDepth, bool clearColor, Color background) = 0;
    virtual bool SetPass(const Material& material, int pass) = 0;
    virtual void DrawImmediate(const ImmediateDraw& draw) = 0;
    virtual void DrawMeshNow(const Mesh& mesh, const glm::mat4& matrix, int submesh) = 0;
    virtual void Flush() {}

    // Cameras.
    virtual void BeginCamera(const CameraPass& pass) = 0;
    virtual void DrawRenderer(const CameraPass& pass, const DrawItem& item) = 0;
    virtual void EndCamera(const CameraPass& pass) = 0;

    // The GUI pass, commands in drawing order.
    virtual void BeginGui() {}
    virtual void DrawGui(const GuiCommand& command) = 0;
    virtual void EndGui() {}
};

}  // namespace engine
