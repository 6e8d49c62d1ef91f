/*
 * Turns a pointer position into raycast results for one canvas. The draw-order walk starts at the
 * sorting canvas instead of this object's own, so nested canvases drawn together number their
 * graphics on one scale. The graphics that belong to this canvas are then filtered by rect, far
 * plane and ray filters, sorted topmost first, and appended to the caller's list with their
 * distances.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
struct Candidate {
    Graphic* graphic;
    int depth;
};

// Numbers the drawn graphics of a sorting canvas's tree in draw order: parents before children, earlier
// siblings first. Canvases below that sort on their own are drawn apart and skipped.
void CollectInDrawOrder(SceneObject* o, bool isRoot, const Canvas* mine, int& counter, std::vector<Candidate>& out) {
    if (!o->activeInHierarchy()) return;
    // The root is exempt, since a sorting canvas may itself override sorting and would otherwise
    // end the walk at once.
    if (!isRoot)
        for (const Canvas* c : o->GetComponents<Canvas>())
            if (c->enabled() && c->overrideSorting()) return;
    for (Graphic* g : o->GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        // The number is used up even when the graphic belongs to another canvas. If A's graphic,
        // nested B's graphic and a second one of A's are drawn in that order, A's raycaster keeps
        // depths 0 and 2, and B's keeps 1.
        const int depth = counter++;
        if (g->canvas() == mine) out.push_back({g, depth});
    }
    for (Transform* child : o->transform()->children()) CollectInDrawOrder(child->gameObject(), false, mine, counter, out);
}
}  // namespace

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

const CanvasCamera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    return c ? c->drawingCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    const CanvasCamera* camera = eventCamera();
    const glm::vec2 point = eventData.position;
    Canvas* sorting = c->sortingCanvas();

    std::vector<Candidate> candidates;
    int counter = 0;
    CollectInDrawOrder(sorting->gameObject(), true, c, counter, candidates);

    std::vector<Candidate> hits;
    for (const Candidate& cand : candidates) {
        Graphic* g = cand.graphic;
        if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
        const RectTransform* rt = g->rectTransform();
        if (!RectTransformUtility::RectangleContainsScreenPoint(*rt, point, camera, g->raycastPadding())) continue;
        // Tests the object's position, not the point under the pointer.
        if (camera && camera->WorldToScreenPoint(g->transform()->position()).z > camera->farClipPlane()) continue;
        if (g->Raycast(point, camera)) hits.push_back(cand);
    }
    // A higher depth is drawn later and so lies on top.
    std::stable_sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) { return a.depth > b.depth; });

    const CanvasCamera::Ray ray = RectTransformUtility::ScreenPointToRay(camera, point);
    float canvasDistance = 0.0f;
    // Stays 0 without a camera or when the ray gives no point on the sorting canvas's plane.
    if (camera)
        if (auto onCanvas = RectTransformUtility::ScreenPointToWorldPointInRectangle(*sorting->rectTransform(), point, camera))
            canvasDistance = glm::dot(*onCanvas - ray.origin, ray.direction);

    for (const Candidate& hit : hits) {
        SceneObject* o = hit.graphic->gameObject();
        const glm::vec3 forward = o->transform()->forward();
        if (ignoreReversedGraphics_) {
            // Facing away: its front points back at the viewer.
            const bool facing = camera ? glm::dot(forward, ray.direction) > 0.0f : glm::dot(forward, glm::vec3(0, 0, 1)) > 0.0f;
            if (!facing) continue;
        }
        float distance = 0.0f;
        if (camera) {
            // Distance along the ray to the graphic's plane. With forward and ray both (0,0,1) and
            // the object 5 units ahead, it is 5 / 1 = 5. A ray parallel to the plane would divide
            // by zero, and a negative result means the plane lies behind the origin.
            const float along = glm::dot(forward, ray.direction);
            if (along == 0.0f) continue;
            distance = glm::dot(forward, o->transform()->position() - ray.origin) / along;
            if (distance < 0.0f) continue;
        }
        RaycastResult r;
        r.gameObject = o;
        r.module = this;
        r.distance = distance;
        // Counts on from hits already in the list, so it must be read before the push.
        r.index = static_cast<int>(results.size());
        r.depth = hit.depth;
        r.sortingOrder = c->sortingOrder();
        r.worldPosition = ray.origin + ray.direction * distance;
        r.worldNormal = -forward;
        r.screenPosition = point;
        r.overlay = camera == nullptr;
        r.cameraDepth = camera ? camera->cameraDepth() : 0.0f;
        r.canvasDistance = canvasDistance;
        r.canvasOrder = sorting->renderOrder();
        results.push_back(r);
    }
}

}  // namespace engine
