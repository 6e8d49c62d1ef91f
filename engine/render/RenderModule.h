#pragma once
// The render module: the data model of drawing (cameras, lights, materials and shader values with
// global ones and keywords, meshes, renderers, particle systems, sprites and textures) and a back
// end that turns it into pixels (NullRenderBackend records instead, for headless runs and tests).
// What it promises:
//   - once per frame, in the loop's Draw phase: particle systems advance, then every enabled camera
//     on an active object renders by ascending depth (Camera.h; one that draws into the screen
//     draws nothing while the back end says opaque canvases cover it), then the immediate-mode GUI pass
//     runs (Gui.h), then idle temporary render textures age out;
//   - immediate drawing (Graphics, GL, Material::SetPass) goes to the back end at once, into the
//     current render target;
//   - content can author cameras, lights, renderers and particle systems (registered components),
//     and ".shader", ".mat", ".mesh", ".obj", ".png" and ".jpg" files load through the asset store,
//     as do the generated meshes under "builtin:Mesh/..." (MeshPrimitives.h);
//   - main thread only, except MeshData and Shader::PropertyToID, which any thread may use.
// Install() once at start-up (again after AssetStore::Reset, which drops the loaders).
#include <memory>

namespace engine {

class Camera;
class Material;
class NullRenderBackend;
class RenderBackend;

class RenderModule {
public:
    // Components, asset loaders and the frame hooks.
    static void Install();
    // The Draw-phase hook, added once (cameras and particle systems ask for it when they wake).
    static void EnsureFrameHooks();

    static RenderBackend& backend();
    // nullptr puts a fresh NullRenderBackend in place.
    static void SetBackend(std::shared_ptr<RenderBackend> backend);
    // The back end when it is the null one, else nullptr.
    static NullRenderBackend* nullBackend();

    // "Sprites/Default", shared by sprite renderers that were given no material.
    static std::shared_ptr<Material> DefaultSpriteMaterial();

    // The Draw phase.
    static void RenderFrame();
    static void RenderCamera(Camera& camera);
    static Camera* currentCamera();

    // Back to the start state for the next test: a fresh null back end, no temporaries, no global
    // shader values or keywords, default render settings, no camera notices.
    static void ResetForTests();
};

}  // namespace engine
