/*
 * Drives drawing for each frame: a handler in the loop's Draw phase runs RenderFrame, which
 * advances particles, draws the cameras from lowest to highest depth, then runs the GUI pass.
 * RenderCamera culls the enabled renderers against one camera, gathers their draw items, sorts
 * them and submits them to the back end. The back end, the current camera and the screen-covered
 * flag sit in one ModuleState shared by these methods. Install, or at least EnsureFrameHooks, has
 * to run before the loop draws anything.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SnapshotBuffers.h"
#include "engine/loop/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Gui.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace detail {
void RegisterRenderComponents();
void RegisterRenderLoaders();
}  // namespace detail

namespace {

struct ModuleState {
    // Starts as a null back end and is never set to a null pointer, since SetBackend substitutes a
    // new one; backend() relies on this when it dereferences.
    std::shared_ptr<RenderBackend> backend = std::make_shared<NullRenderBackend>();
    Loop::HandlerId drawHandler = 0;
    Camera* current = nullptr;
    bool screenCovered = false;  // this frame's canvases cover the screen (RenderBackend)
};
ModuleState& M() {
    // Textures free themselves through the back end from their destructors, also during
    // shut-down: never destroyed.
    static ModuleState* m = new ModuleState();
    return *m;
}

using Planes = std::array<glm::vec4, 6>;

// The six planes of a clip-space frustum (-w..w on every axis), normalised, facing inwards.
Planes FrustumPlanes(const glm::mat4& m) {
    // glm indexes the column first, so a row is collected by fixing the second index.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Each clip condition becomes one plane: -w <= x is the same as row3 + row0 giving 0 or more.
    // A point with clip x = -2 and w = 1 gives -1 and lies outside the left plane.
    Planes p{row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (auto& plane : p) {
        const float len = glm::length(glm::vec3(plane));
        if (len > 0.0f) plane /= len;
    }
    return p;
}

// reach is how far the box extends from its centre along the plane's normal. With the centre at -3
// and a reach of 2 the nearest corner is at -1, so the box is out; with a reach of 4 it stays. A
// box near a frustum corner can pass although it is not visible, which costs a draw but loses
// nothing.
bool InFrustum(const Planes& planes, const Bounds& b) {
    for (const auto& p : planes) {
        const glm::vec3 n(p);
        const float reach = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
    }
    return true;
}

struct SortedDraw {
    DrawItem item;
    int queue = 0;
    bool transparent = false;
    float distance = 0.0f;
    std::size_t order = 0;
};

}  // namespace

void RenderModule::Install() {
    detail::RegisterRenderComponents();
    detail::RegisterRenderLoaders();
    EnsureFrameHooks();
}

void RenderModule::EnsureFrameHooks() {
    // A stored id other than 0 means the handler is in place, so repeated calls do not make a
    // frame render twice.
    if (M().drawHandler == 0) M().drawHandler = Loop::AddPhaseHandler(FramePhase::Draw, [] { RenderFrame(); });
}

RenderBackend& RenderModule::backend() { return *M().backend; }

void RenderModule::SetBackend(std::shared_ptr<RenderBackend> backend) {
    M().backend = backend ? std::move(backend) : std::make_shared<NullRenderBackend>();
}

NullRenderBackend* RenderModule::nullBackend() { return dynamic_cast<NullRenderBackend*>(M().backend.get()); }

std::shared_ptr<Material> RenderModule::DefaultSpriteMaterial() {
    // Built on the first call from the shader Find returns at that moment, then shared: a change
    // to this material shows in everything that uses it.
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Shader::Find("Sprites/Default"));
        m->setName("Sprites-Default");
        return m;
    }();
    return material;
}

Camera* RenderModule::currentCamera() { return M().current; }

void RenderModule::RenderFrame() {
    RenderBackend& b = backend();
    b.BeginFrame();
    ParticleSystem::AdvanceAll();
    M().screenCovered = b.CanvasesCoverScreen();
    static SnapshotBuffers<Camera*> cameraBuffers;
    auto cameras = cameraBuffers.Take();
    Camera::CollectAllCameras(cameras.items());
    // Insertion sort: stable without the temporary buffer std::stable_sort takes, and there are few.
    auto& list = cameras.items();
    for (std::size_t i = 1; i < list.size(); ++i)
        for (std::size_t j = i; j > 0 && list[j]->depth < list[j - 1]->depth; --j) std::swap(list[j], list[j - 1]);
    for (Camera* camera : cameras) {
        // An earlier camera's notice may have switched this one off.
        if (!camera->isActiveAndEnabled() || camera->isDestroying()) continue;
        RenderCamera(*camera);
    }
    // Cleared so that a RenderCamera call made outside a frame is not skipped because of this
    // frame's canvases.
    M().screenCovered = false;
    Gui::RunPass();
    RenderTexture::AgeTemporaryPool();
    b.EndFrame();
}

void RenderModule::RenderCamera(Camera& camera) {
    ModuleState& m = M();
    // Kept because a notice may render another camera from inside this one; the outer camera
    // becomes current again at the end.
    Camera* previous = m.current;
    m.current = &camera;
    camera.onPreCull.Send(camera);
    Camera::onPreCullAll().Send(camera);

    // This copy keeps the texture alive for the whole pass, which holds only a raw pointer to it,
    // even if targetTexture is reassigned meanwhile.
    const std::shared_ptr<RenderTexture> target = camera.targetTexture;
    if (!target && m.screenCovered) {
        // Under an opaque cover of canvases: nothing of it would show.
    } else if (target && !target->Create()) {
        Log::Error("camera \"" + camera.gameObject()->name() + "\" skipped: its target texture could not be made",
                   &camera);
    } else {
        CameraPass pass;
        pass.camera = &camera;
        pass.target = target.get();
        pass.pixelRect = camera.pixelRect();
        pass.clearFlags = camera.clearFlags;
        pass.background = camera.backgroundColor;
        pass.view = camera.worldToCameraMatrix();
        pass.projection = camera.projectionMatrix();
        RenderBackend& b = backend();
        b.BeginCamera(pass);

        const Planes planes = FrustumPlanes(camera.cullingMatrix());
        const glm::vec3 eye = camera.transform()->position();
        const glm::vec3 forward = camera.transform()->forward();
        // Reused frame after frame; a camera's notice may draw another camera inside this one.
        static SnapshotBuffers<SortedDraw> drawBuffers;
        static SnapshotBuffers<DrawItem> itemBuffers;
        static SnapshotBuffers<Renderer*> rendererBuffers;
        auto drawLease = drawBuffers.Take();
        auto itemLease = itemBuffers.Take();
        auto rendererLease = rendererBuffers.Take();
        std::vector<SortedDraw>& draws = drawLease.items();
        std::vector<DrawItem>& items = itemLease.items();
        Renderer::CollectEnabledRenderers(rendererLease.items());
        const std::int64_t frame = Time::frameCount();
        for (Renderer* r : rendererLease) {
            // Each layer is one bit of the mask: layer 5 is drawn if bit 0x20 is set. The & 31
            // keeps the shift within the 32 bits.
            if (((camera.cullingMask >> (r->gameObject()->layer() & 31)) & 1u) == 0) continue;
            const Bounds bounds = r->bounds();
            if (!InFrustum(planes, bounds)) continue;
            items.clear();
            r->AppendDraws(items);
            if (items.empty()) continue;
            // Stamped only for a renderer that passed the mask and the frustum and added at least
            // one item.
            r->drawnFrame_ = frame;
            // Depth along the view direction, not straight-line distance, taken at the centre of
            // the bounds. All items of one renderer share it, so between equal items their order
            // of appending decides.
            const float distance = glm::dot(bounds.center - eye, forward);
            for (const DrawItem& item : items) {
                SortedDraw d;
                d.item = item;
                d.queue = item.material->renderQueue();
                d.transparent = d.queue >= RenderQueue::kFirstTransparent;
                d.distance = distance;
                d.order = draws.size();
                draws.push_back(d);
            }
        }
        // `order` breaks ties, so the plain sort (which takes no buffer) keeps the stable order.
        std::sort(draws.begin(), draws.end(), [](const SortedDraw& a, const SortedDraw& c) {
            // Opaque draws come first, by queue and then near to far. Transparent ones go by
            // sortingOrder before queue, then far to near, so of two at distances 4 and 10 the one
            // at 10 is drawn first and the nearer blends over it.
            if (a.transparent != c.transparent) return !a.transparent;
            if (!a.transparent) {
                if (a.queue != c.queue) return a.queue < c.queue;
                if (a.distance != c.distance) return a.distance < c.distance;
            } else {
                if (a.item.sortingOrder != c.item.sortingOrder) return a.item.sortingOrder < c.item.sortingOrder;
                if (a.queue != c.queue) return a.queue < c.queue;
                if (a.distance != c.distance) return a.distance > c.distance;
            }
            return a.order < c.order;
        });
        for (const SortedDraw& d : draws) {
            // Meshes are uploaded when first drawn. A failed upload drops just this draw, while an
            // item without a mesh still goes to the back end.
            if (d.item.mesh && !d.item.mesh->isUploaded() && !d.item.mesh->Upload()) continue;
            b.DrawRenderer(pass, d.item);
        }
        b.EndCamera(pass);
    }

    // Sent even when the pass was skipped, so each onPreCull is matched by an onPostRender.
    camera.onPostRender.Send(camera);
    Camera::onPostRenderAll().Send(camera);
    m.current = previous;
}

void RenderModule::ResetForTests() {
    // The resets run while the old back end is still installed, because textures free themselves
    // through whichever one is current; the replacement goes in last.
    RenderTexture::ResetPool();
    Graphics::ResetForTests();
    GL::ResetForTests();
    Gui::ResetForTests();
    Shader::ResetGlobals();
    RenderSettings::Reset();
    Camera::onPreCullAll().Clear();
    Camera::onPostRenderAll().Clear();
    M().current = nullptr;
    // Tests read what was drawn by name.
    auto backend = std::make_shared<NullRenderBackend>();
    backend->SetRecordNames(true);
    SetBackend(std::move(backend));
}

}  // namespace engine
