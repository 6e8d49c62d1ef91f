/*
 * Converts positions between a canvas, the viewport and the world. Points pass through the local
 * space of the canvas rectangle, where the rect size and a shift of 0.5 turn centre-based units
 * into 0..1 viewport units or back. Projection itself is left to the detail bridge functions.
 */
#include "core/tools/Tools.h"
#include "core/tools/ToolsCameraBridge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Varnel {

glm::vec2 Tools::ViewportPosToCanvasAnchoredPos(const engine::Canvas& canvas, glm::vec2 viewportPos) {
    const auto* rect = canvas.gameObject()->GetComponent<engine::RectTransform>();
    const glm::vec2 size = rect ? rect->rect().size() : glm::vec2(0.0f);
    // On an 800 by 600 rect, viewport (0.75, 0.5) gives (200, 0). A canvas without a RectTransform
    // has size 0 and yields (0, 0).
    return {(viewportPos.x - 0.5f) * size.x, (viewportPos.y - 0.5f) * size.y};
}

glm::vec2 Tools::WorldToCanvasPosition(const engine::Canvas& canvas, const engine::RectTransform& canvasRect,
                                       const engine::Camera& camera, glm::vec3 position) {
    const glm::vec3 screen = detail::CameraWorldToScreenPoint(camera, position);
    const engine::CanvasCamera* uiCamera = nullptr;
    // An overlay canvas is converted with a null camera. Other modes take the passed camera if it
    // is a CanvasCamera, else the one the canvas reports as drawing it.
    if (canvas.renderMode() != engine::RenderMode::ScreenSpaceOverlay) {
        uiCamera = detail::CameraAsCanvasCamera(camera);
        if (!uiCamera) uiCamera = canvas.drawingCamera();
    }
    const glm::vec2 local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, glm::vec2(screen), uiCamera)
            .value_or(glm::vec2(0.0f));
    return glm::vec2(canvas.transform()->TransformPoint(glm::vec3(local, 0.0f)));
}

glm::vec3 Tools::canvasObjectToCamera(const engine::Transform& sourceCanvasObject,
                                      const engine::RectTransform& sourceCanvasRect, const engine::Camera& targetCam,
                                      float zOffset) {
    const glm::vec3 local = sourceCanvasRect.transform()->InverseTransformPoint(sourceCanvasObject.position());
    const glm::vec2 size = sourceCanvasRect.rect().size();
    // Adding 0.5 treats the rect's local origin as its centre, so the pivot has to sit in the
    // middle. Both sides of the rect must be non-zero, as they divide.
    return detail::CameraViewportToWorldPoint(targetCam, {local.x / size.x + 0.5f, local.y / size.y + 0.5f, zOffset});
}

glm::vec3 Tools::CanvasWorldPosToViewportPoint(glm::vec3 worldPos, const engine::RectTransform& sourceCanvasRect) {
    const glm::vec3 local = sourceCanvasRect.transform()->InverseTransformPoint(worldPos);
    const glm::vec2 size = sourceCanvasRect.rect().size();
    return {local.x / size.x + 0.5f, local.y / size.y + 0.5f, local.z};
}

}  // namespace Varnel
