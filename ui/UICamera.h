#pragma once
// The component on the UI camera template. Camera is the camera of its own object: the first
// component there that can place canvases and turn screen points into rays. Until the object has
// one, the layer canvases lay themselves over the screen in pixels, as overlays do.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace MorvaneUI {

class UICamera : public engine::Component {
public:
    engine::Component* Camera() const { return camera_.Get(); }

    void Awake() override;

    static void Register();

private:
    engine::Ref<engine::Component> camera_;
};

}  // namespace MorvaneUI
