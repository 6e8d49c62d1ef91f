/*
 * Switches a panel's canvas between drawing through its own camera and drawing as an overlay. Both
 * methods are registered by name in Awake, set the render mode, turn the camera object on or off
 * and end by rebuilding the canvas. Going to camera mode also unparents the camera, so OnDestroy
 * has to remove it separately.
 */
#include "scenes/legacyui/UIBackground.h"

#include "engine/loop/Loop.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace Brivo {
namespace {

// Off and on again: the canvas rebuilds for its new render mode.
void Rebuild(engine::SceneObject* object) {
    object->SetActive(false);
    object->SetActive(true);
}

}  // namespace

void UIBackground::Register() {
    engine::RegisterComponent<UIBackground>("UIBackground")
        .Field("PanelCamera", &UIBackground::PanelCamera)
        .Field("panelCameraPos", &UIBackground::panelCameraPos);
}

// Panels switch it by name.
void UIBackground::Awake() {
    RegisterMethod("ChangeToScreenSpaceCamera", [this] { ChangeToScreenSpaceCamera(); });
    RegisterMethod("ChangeToOverlayCamera", [this] { ChangeToOverlayCamera(); });
}

void UIBackground::ChangeToScreenSpaceCamera() {
    engine::Transform* cameraTransform = PanelCamera.Get();
    auto* canvas = gameObject()->GetComponent<engine::Canvas>();
    if (!cameraTransform || !canvas) return;
    // Done before Rebuild switches this object off: a camera still parented beneath it would go
    // inactive with it.
    cameraTransform->SetParent(nullptr, true);
    canvas->setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->setPlaneDistance(kPlaneDistance);
    canvas->setWorldCamera(cameraTransform->gameObject()->GetComponent<engine::Camera>());
    cameraTransform->gameObject()->SetActive(true);
    // Comes last, so that the canvas is rebuilt with the new mode, distance and camera in place.
    Rebuild(gameObject());
}

void UIBackground::ChangeToOverlayCamera() {
    auto* canvas = gameObject()->GetComponent<engine::Canvas>();
    if (canvas) canvas->setRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    // The camera is only switched off, so a later change back to camera mode can use it again.
    if (engine::Transform* cameraTransform = PanelCamera.Get()) cameraTransform->gameObject()->SetActive(false);
    Rebuild(gameObject());
}

void UIBackground::OnDestroy() {
    if (engine::Loop::isQuitting()) return;
    // Detached from the canvas, the camera would outlive it.
    if (engine::Transform* cameraTransform = PanelCamera.Get()) engine::SceneObject::Destroy(cameraTransform->gameObject());
}

}  // namespace Brivo
