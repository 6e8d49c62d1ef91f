#pragma once
// An invisible hit area shaped by the 2D polygon collider on the same object: it draws nothing, and
// a ray hits it only where the polygon holds the point seen through the event camera.
#include "engine/core/Ref.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Image.h"

namespace MorvaneUI {

class PolygonButtonImage : public engine::Image {
public:
    // The collider on the same object, looked up again while none is cached.
    engine::PolygonCollider2D* Polygon();
    // Sizes the rect to hold the polygon symmetrically about the pivot.
    void RectFitPloy();
    // Children stop catching rays so that the polygon alone decides; its own setting is kept.
    void CloseChildRaycastTarget();

    bool IsRaycastLocationValid(glm::vec2 screenPoint, const engine::CanvasCamera* eventCamera) const override;

    static void Register();

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    engine::PolygonCollider2D* CachedPolygon() const;
    mutable engine::Ref<engine::PolygonCollider2D> areaPolygon;
};

}  // namespace MorvaneUI
