/*
 * Maps screen points onto the plane of a rect and tests them against its area. The containment
 * test rests on the local point, the local point on the world point, and that on a ray cut with
 * the plane; an empty result passes up and ends as false. The camera pointer is handed down
 * unchanged.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

CanvasCamera::Ray RectTransformUtility::ScreenPointToRay(const CanvasCamera* camera, glm::vec2 screenPoint) {
    if (camera) return camera->ScreenPointToRay(screenPoint);
    // The ray starts at z = -100, so an overlay rect at z = 0 is met at t = 100.
    return {glm::vec3(screenPoint, -100.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const CanvasCamera* camera, glm::vec3 world) {
    if (camera) return glm::vec2(camera->WorldToScreenPoint(world));
    return glm::vec2(world);
}

std::optional<glm::vec3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                  glm::vec2 screenPoint,
                                                                                  const CanvasCamera* camera) {
    // Corners first: they bring the rect's Transform chain up to date.
    const auto corners = rect.GetWorldCorners();
    const glm::vec3 normal = rect.transform()->rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 onPlane = corners[0];
    const CanvasCamera::Ray ray = ScreenPointToRay(camera, screenPoint);
    const float facing = glm::dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-8f) return std::nullopt;
    const float t = glm::dot(onPlane - ray.origin, normal) / facing;
    // Without a camera a negative t stays valid: a plane at z = -150 is met at t = -50.
    if (camera && t < 0.0f) return std::nullopt;
    return ray.origin + ray.direction * t;
}

std::optional<glm::vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                  glm::vec2 screenPoint,
                                                                                  const CanvasCamera* camera) {
    const auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world) return std::nullopt;
    return glm::vec2(rect.transform()->InverseTransformPoint(*world));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                        const CanvasCamera* camera, glm::vec4 padding) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    if (!local) return false;
    Rect r = rect.rect();
    r.x += padding.x;
    r.y += padding.y;
    // The width loses both sides because x has already moved: x 0 and width 100 with left 10 and
    // right 20 become x 10 and width 70.
    r.width -= padding.x + padding.z;
    r.height -= padding.y + padding.w;
    return r.Contains(*local);
}

}  // namespace engine
