#include "ui/widgets/PolygonButtonImage.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UITypes.h"

namespace MorvaneUI {

engine::PolygonCollider2D* PolygonButtonImage::CachedPolygon() const {
    if (!areaPolygon) areaPolygon = GetComponent<engine::PolygonCollider2D>();
    return areaPolygon.Get();
}

engine::PolygonCollider2D* PolygonButtonImage::Polygon() { return CachedPolygon(); }

void PolygonButtonImage::OnPopulateMesh(engine::VertexHelper& mesh) { mesh.Clear(); }

bool PolygonButtonImage::IsRaycastLocationValid(glm::vec2 screenPoint, const engine::CanvasCamera* eventCamera) const {
    const engine::PolygonCollider2D* polygon = CachedPolygon();
    if (!polygon) return false;
    // The point where the ray meets the image's own plane, so a perspective camera hits the shape
    // where it is drawn (a point at the camera's own depth would be the camera's position).
    const auto world = engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rectTransform(), screenPoint, eventCamera);
    return world && polygon->OverlapPoint(glm::vec2(*world));
}

void PolygonButtonImage::RectFitPloy() {
    float a = 0.0f;
    float b = 0.0f;
    if (const engine::PolygonCollider2D* polygon = Polygon())
        for (const glm::vec2 p : polygon->points) {
            a = std::max(a, std::abs(p.x));
            b = std::max(b, std::abs(p.y));
        }
    rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 2.0f * a);
    rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 2.0f * b);
}

void PolygonButtonImage::CloseChildRaycastTarget() {
    const bool own = raycastTarget();
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) g->setRaycastTarget(false);
    setRaycastTarget(own);
}

void PolygonButtonImage::Register() {
    auto b = engine::RegisterComponent<PolygonButtonImage>("PolygonButtonImage");
    engine::UITypes::ImageFields(b);
}

}  // namespace MorvaneUI
