/*
 * Registers the scene helper components in one pass, using the registry itself to tell whether the
 * pass has already run.
 */
#include "scenes/helpers/RegisterSceneHelpers.h"

#include "engine/scene/ComponentRegistry.h"
#include "scenes/cameras/CenterOnTarget.h"
#include "scenes/helpers/FlurryHandler.h"
#include "scenes/legacyui/LegacyHudCanvas.h"
#include "scenes/legacyui/PopupAddon.h"
#include "scenes/helpers/ScreenCapture.h"
#include "level/objects/TempObject.h"
#include "core/components/TransformLerp.h"
#include "scenes/legacyui/UIBackground.h"

namespace Brivo {

void RegisterSceneHelpers() {
    // TransformLerp stands for the whole group: it must stay in the list below, and registering it
    // elsewhere first would skip all the others.
    if (engine::ComponentRegistry::Find("TransformLerp")) return;
    LegacyHudCanvas::Register();
    PopupAddon::Register();
    UIBackground::Register();
    TransformLerp::Register();
    CenterOnTarget::Register();
    TempObject::Register();
    ScreenCapture::Register();
    FlurryHandler::Register();
}

}  // namespace Brivo
