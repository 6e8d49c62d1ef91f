#pragma once
// The component on the UI camera template. Camera is the camera of its own object, as authored
// (the "UI" layer only, depth-only clear, orthographic, depth 80). The layer canvases are given it
// as their world camera; until the camera can place canvases (engine/ui/CanvasCamera.h) they lay
// themselves over the screen in pixels, as overlays do.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace MorvaneUI {

class UICamera : public engine::Component {
public:
    engine::Camera* Camera() const { return camera_.Get(); }

    void Awake() override;

    static void Register();

private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace MorvaneUI
