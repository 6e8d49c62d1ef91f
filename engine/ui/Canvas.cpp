/*
 * Places root canvases over the screen or a camera's plane, settles which canvas sorts and draws
 * for which, and stamps canvases whose drawing may have changed. The first canvas enabled hooks
 * the Draw phase, and from then on each frame re-places the roots whose inputs differ from the
 * recorded placement, then syncs rects and rebuilds marked layout. The screen size, the list of
 * enabled canvases and the stamp counter are shared by all canvases. Setters place the canvas at
 * once and stamp it, so the frame pass mostly finds nothing to do.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SnapshotBuffers.h"
#include "engine/loop/Loop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformWatch.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
struct CanvasState {
    glm::vec2 screenSize{1080.0f, 1920.0f};
    float screenDpi = 0.0f;
    std::vector<Ref<Canvas>> enabled;
    // Canvases are copied here before a walk, so that enabling or disabling one during placement
    // does not alter the list being walked.
    SnapshotBuffers<Canvas*> active;
    bool hooked = false;
    bool updating = false;
    std::uint64_t drawStamps = 0;
};
CanvasState& S() {
    static CanvasState s;
    return s;
}

// With several canvases on one object, the first enabled one counts.
Canvas* EnabledCanvasOn(const SceneObject* o) {
    Canvas* found = nullptr;
    o->ForEachComponent<Canvas>([&](Canvas* c) {
        if (!found && c->enabled()) found = c;
    });
    return found;
}

void CollectActive(std::vector<Canvas*>& out) {
    for (const Ref<Canvas>& r : S().enabled)
        if (Canvas* c = r.Get(); c && c->isActiveAndEnabled()) out.push_back(c);
}

// Compared exactly, so the slightest camera movement counts as a change.
bool SamePlane(const CanvasCamera::ScreenPlane& a, const CanvasCamera::ScreenPlane& b) {
    return a.centre == b.centre && a.rotation == b.rotation && a.worldUnitsPerPixel == b.worldUnitsPerPixel;
}

// Takes the largest change stamp from `t` up to the top, so moving an ancestor counts as moving
// the canvas.
std::uint64_t PoseStamp(const Transform* t) {
    std::uint64_t newest = 0;
    for (; t; t = t->parent()) newest = std::max(newest, t->changeStamp());
    return newest;
}

// Starts at the parent, so a canvas is not its own parent. Disabled canvases are passed over: with
// the middle one of three disabled, the innermost answers the outermost.
Canvas* ParentCanvas(const Canvas* canvas) {
    if (!canvas->gameObject()) return nullptr;
    for (const Transform* t = canvas->transform()->parent(); t; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(t->gameObject())) return c;
    return nullptr;
}
}  // namespace

void Canvas::MarkDrawChanged(const Transform& changed) {
    CanvasState& s = S();
    // One new number per call, shared by the canvases it reaches. The counter only grows, so a
    // stamp remembered from earlier does not match by chance.
    const std::uint64_t stamp = ++s.drawStamps;
    bool held = false;
    for (const Transform* t = &changed; t; t = t->parent())
        t->gameObject()->ForEachComponent<Canvas>([&](Canvas* c) {
            c->drawStamp_ = stamp;
            held = true;
        });
    if (held) return;
    // Above every canvas (a group, a parent that goes inactive): the canvases below it.
    for (const Ref<Canvas>& r : s.enabled)
        if (Canvas* c = r.Get(); c && c->gameObject() && c->transform()->IsChildOf(&changed)) c->drawStamp_ = stamp;
}

void Canvas::setRenderMode(RenderMode mode) {
    if (renderMode_ == mode) return;
    renderMode_ = mode;
    UpdateRootPlacement();
    // Without an object there is no transform to stamp from, so a setter called that early only
    // stores its value.
    if (gameObject()) MarkDrawChanged(*transform());
}

void Canvas::setWorldCamera(Component* camera) {
    worldCamera_ = camera;
    UpdateRootPlacement();
    if (gameObject()) MarkDrawChanged(*transform());
}

void Canvas::setSortingOrder(int order) {
    if (sortingOrder_ == order) return;
    sortingOrder_ = order;
    if (gameObject()) MarkDrawChanged(*transform());
}

void Canvas::setOverrideSorting(bool value) {
    if (overrideSorting_ == value) return;
    overrideSorting_ = value;
    if (gameObject()) MarkDrawChanged(*transform());
}

void Canvas::setReferencePixelsPerUnit(float value) {
    if (referencePixelsPerUnit_ == value) return;
    referencePixelsPerUnit_ = value;
    if (!gameObject()) return;
    // Graphics that belong to another canvas, such as a nested one, keep their meshes.
    for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true))
        if (g->canvas() == this) g->SetVerticesDirty();
    MarkDrawChanged(*transform());
}

// Mode and camera are read from the root, so a nested canvas's own settings do not count. The cast
// gives null both for no camera and for a component that is not a CanvasCamera.
const CanvasCamera* Canvas::drawingCamera() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    return dynamic_cast<const CanvasCamera*>(root->worldCamera_.Get());
}

void Canvas::setPlaneDistance(float distance) {
    planeDistance_ = distance;
    UpdateRootPlacement();
    if (gameObject()) MarkDrawChanged(*transform());
}

int Canvas::sortingOrder() const {
    const Canvas* s = const_cast<Canvas*>(this)->sortingCanvas();
    return s->sortingOrder_;
}

void Canvas::setScaleFactor(float factor) {
    // Written as a negated comparison so that NaN is refused too. Zero must not get through, as
    // placement divides the screen size by the factor.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Log::Warning("Canvas scale factor must be a positive number, got " + std::to_string(factor), this);
        return;
    }
    scaleFactor_ = factor;
    UpdateRootPlacement();
    if (gameObject()) MarkDrawChanged(*transform());
}

bool Canvas::isRootCanvas() const { return ParentCanvas(this) == nullptr; }

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Canvas* c = ParentCanvas(this); c; c = ParentCanvas(c)) root = c;
    return root;
}

// Climbs until a canvas overrides sorting or has no parent. A canvas of order 9 nested in a root
// of order 5 reports 5, or 9 once it overrides.
Canvas* Canvas::sortingCanvas() {
    Canvas* c = this;
    while (!c->overrideSorting_) {
        Canvas* parent = ParentCanvas(c);
        if (!parent) break;
        c = parent;
    }
    return c;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

// Does nothing for a disabled, world space or nested canvas. The Transform is written first and
// the rect is then derived from it. As an overlay on a 1080 x 1920 screen with scale factor 2, the
// canvas sits at (540, 960) with local scale 2 and size 540 x 960, which covers the screen
// exactly.
void Canvas::UpdateRootPlacement(bool wholeTree) {
    if (!isActiveAndEnabled() || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (wholeTree)
        rt->AdoptTree();
    else
        rt->Adopt();
    const glm::vec2 screen = S().screenSize;
    Transform* t = transform();
    if (const CanvasCamera* camera = drawingCamera()) {
        const CanvasCamera::ScreenPlane plane = camera->ScreenPlaneAt(planeDistance_);
        t->setPosition(plane.centre);
        t->setRotation(plane.rotation);
        // At 0.01 world units per pixel and scale factor 2 the scale is 0.02, so a width of 540
        // spans 10.8 units, the same as 1080 pixels.
        t->setLocalScale(glm::vec3(scaleFactor_ * plane.worldUnitsPerPixel));
    } else {
        t->setPosition(glm::vec3(screen * 0.5f, 0.0f));
        t->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t->setLocalScale(glm::vec3(scaleFactor_));
    }
    rt->anchorMin_ = glm::vec2(0.0f);
    rt->anchorMax_ = glm::vec2(0.0f);
    rt->pivot_ = glm::vec2(0.5f);
    rt->sizeDelta_ = screen / scaleFactor_;
    // The Transform was placed directly; the rect takes its position from there.
    const glm::vec2 local(t->localPosition());
    rt->anchoredPosition_ = local - rt->AnchorReference();
    rt->written_ = local;
    if (wholeTree)
        rt->SyncTree();
    else
        rt->SyncAlone();
    MarkDrawChanged(*transform());
    // Recorded last so that its pose stamp includes the moves made above; taken earlier, it could
    // differ next frame and cause another placement.
    placed_ = CurrentPlacement();
}

Canvas::Placement Canvas::CurrentPlacement() const {
    Placement p;
    p.mode = renderMode_;
    p.screen = S().screenSize;
    p.scale = scaleFactor_;
    // Without a camera the plane keeps its defaults, so two such placements compare equal;
    // `byCamera` tells gaining or losing a camera apart.
    if (const CanvasCamera* camera = drawingCamera()) {
        p.byCamera = true;
        p.plane = camera->ScreenPlaneAt(planeDistance_);
    }
    p.poseStamp = PoseStamp(transform());
    if (const RectTransform* rt = RectTransform::Of(gameObject())) {
        p.sizeDelta = rt->sizeDelta_;
        p.anchorMin = rt->anchorMin_;
        p.anchorMax = rt->anchorMax_;
        p.pivot = rt->pivot_;
    }
    return p;
}

// Compares the present inputs with those of the last placement. A camera move changes only the
// plane, so just the canvas's own rect is updated; a new screen size, scale or anchor takes the
// whole tree. A canvas not placed before gets the full placement.
void Canvas::PlaceIfChanged() {
    if (!isActiveAndEnabled() || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
    if (placed_) {
        const Placement now = CurrentPlacement();
        const Placement& was = *placed_;
        const bool sameRect = now.mode == was.mode && now.byCamera == was.byCamera && now.screen == was.screen &&
                              now.scale == was.scale && now.sizeDelta == was.sizeDelta &&
                              now.anchorMin == was.anchorMin && now.anchorMax == was.anchorMax &&
                              now.pivot == was.pivot;
        if (sameRect && SamePlane(now.plane, was.plane) && now.poseStamp == was.poseStamp) return;
        // Only the canvas moved (its camera, its own transform): what lies inside it is relative.
        if (sameRect) {
            UpdateRootPlacement(false);
            return;
        }
    }
    UpdateRootPlacement();
}

void Canvas::SetScreenSize(glm::vec2 pixels, float dpi) {
    if (!(pixels.x > 0.0f) || !(pixels.y > 0.0f) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
        Log::Warning("Canvas screen size must be positive, got " + std::to_string(pixels.x) + " x " +
                     std::to_string(pixels.y) + "; the size stays " + std::to_string(S().screenSize.x) +
                     " x " + std::to_string(S().screenSize.y));
        return;
    }
    S().screenSize = pixels;
    // A zero, negative, infinite or NaN dpi is stored as 0, meaning unknown.
    S().screenDpi = dpi > 0.0f && std::isfinite(dpi) ? dpi : 0.0f;
    auto canvases = S().active.Take();
    CollectActive(canvases.items());
    for (Canvas* c : canvases) {
        if (!c->isRootCanvas()) continue;
        // An active scaler gets the call instead, since the scale factor it sets may depend on the
        // screen size; the direct placement uses the factor as it stands.
        if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->IsActive())
            scaler->Handle();
        else
            c->UpdateRootPlacement();
    }
}

glm::vec2 Canvas::screenSize() { return S().screenSize; }
float Canvas::screenDpi() { return S().screenDpi; }

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    CollectActive(out);
    return out;
}

void Canvas::ForceUpdateCanvases() {
    CanvasState& s = S();
    // A call made from within the update, say by a layout callback, returns at once instead of
    // recursing.
    if (s.updating) return;
    s.updating = true;
    // Clears the flag on every way out, exceptions included; left set, it would stop all later
    // updates.
    struct Done {
        ~Done() { S().updating = false; }
    } done;
    auto canvases = s.active.Take();
    CollectActive(canvases.items());
    for (Canvas* c : canvases) {
        if (!c->isRootCanvas()) continue;
        if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->IsActive())
            scaler->Refresh();
        else
            c->PlaceIfChanged();
    }
    // The order matters: roots have their sizes by now, rects are synced next, and the rebuild
    // comes last so that groups marked just before it are laid out in the same pass.
    RectTransform::SyncMarked();
    LayoutGroup::MarkGroupsWithChangedChildren();
    LayoutRebuilder::RebuildMarked();
}

void Canvas::EnsureFrameHook() {
    if (S().hooked) return;
    S().hooked = true;
    // From here on, reported transform changes stamp the canvases around them.
    transformwatch::SetListener(&Canvas::MarkDrawChanged);
    // Before the render back end draws (priority 0 of the same phase).
    Loop::AddPhaseHandler(FramePhase::Draw, [] { Canvas::ForceUpdateCanvases(); }, -100);
}

void Canvas::OnEnable() {
    EnsureFrameHook();
    auto& list = S().enabled;
    // Enabling again moves the canvas to the end of the list without listing it twice.
    std::erase_if(list, [this](const Ref<Canvas>& r) { return r.Get() == this || !r; });
    list.emplace_back(this);
    UpdateRootPlacement();
    MarkDrawChanged(*transform());
}

void Canvas::OnDisable() {
    std::erase_if(S().enabled, [this](const Ref<Canvas>& r) { return r.Get() == this || !r; });
    // The stamp still reaches this canvas though it has left the list, because the upward walk
    // starts at its own object.
    MarkDrawChanged(*transform());
}

}  // namespace engine
