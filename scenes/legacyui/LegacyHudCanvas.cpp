/*
 * Binds the canvas description's serialised fields to the names that scene content uses for them.
 */
#include "scenes/legacyui/LegacyHudCanvas.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Brivo {

// The strings must match the names in the content. `flippingImage_` is left out, so it starts at 0
// and is set by code.
void LegacyHudCanvas::Register() {
    engine::RegisterComponent<LegacyHudCanvas>("LegacyHudCanvas")
        .Field("CanvasPanel", &LegacyHudCanvas::CanvasPanel)
        .Field("FlyTarget_Currency", &LegacyHudCanvas::FlyTarget_Currency)
        .Field("FlyTarget_Power", &LegacyHudCanvas::FlyTarget_Power)
        .Field("FlyTarget_Energy", &LegacyHudCanvas::FlyTarget_Energy)
        .Field("FlyTarget_MissionItem", &LegacyHudCanvas::FlyTarget_MissionItem)
        .Field("imageRotY", &LegacyHudCanvas::imageRotY)
        .Field("flipCooldownTime", &LegacyHudCanvas::flipCooldownTime);
}

}  // namespace Brivo
