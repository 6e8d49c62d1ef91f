#pragma once
// The top bar's canvas description: the panel fitted to the safe area, and the points that flying
// rewards head for (set in the scene for the scene's own animations).
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace Brivo {

class LegacyHudCanvas : public engine::Component {
public:
    // Serialised.
    engine::Ref<engine::RectTransform> CanvasPanel;
    engine::Ref<engine::RectTransform> FlyTarget_Currency;
    engine::Ref<engine::RectTransform> FlyTarget_Power;
    engine::Ref<engine::RectTransform> FlyTarget_Energy;
    engine::Ref<engine::RectTransform> FlyTarget_MissionItem;
    float imageRotY = 0.0f;
    float flipCooldownTime = 0.0f;

    std::int32_t flippingImage() const { return flippingImage_; }
    void flippingImage(std::int32_t value) { flippingImage_ = value; }

    static void Register();

private:
    std::int32_t flippingImage_ = 0;
};

}  // namespace Brivo
