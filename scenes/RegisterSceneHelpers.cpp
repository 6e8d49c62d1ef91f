/*
 * Registers the scene helper components with the engine, once however often it is called.
 */
#include "scenes/RegisterSceneHelpers.h"

#include "engine/scene/ComponentRegistry.h"
#include "scenes/CenterOnTarget.h"
#include "scenes/FlurryHandler.h"
#include "scenes/LegacyHudCanvas.h"
#include "scenes/PopupAddon.h"
#include "scenes/ScreenCapture.h"
#include "scenes/TempObject.h"
#include "scenes/TransformLerp.h"
#include "scenes/UIBackground.h"

namespace Brivo {

void RegisterSceneHelpers() {
    // The lookup of one name stands for the whole group, so a helper added below is covered by the
    // same test.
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
