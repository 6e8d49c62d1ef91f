/*
 * Finds sprites by name in the icon groups of the blackboard's core resources. The lookups go
 * through Core, and a missing blackboard, resource or group turns into a null result along the
 * way.
 */
#include "meta/ui/UIKit.h"

#include "core/resources/SpriteFromImage.h"
#include "engine/render/Sprite.h"
#include "framework/assetgroup/AssetsGroupProto.h"
#include "meta/app/App.h"
#include "meta/app/AppCoreSource.h"
#include "meta/app/Blackboard.h"

namespace Brivo {

namespace {

using Group = std::shared_ptr<MorvaneAssetsGroup::AssetsGroupProto>;

// The pointer is borrowed from the blackboard, which keeps the ownership; use it within the call
// and do not store it.
const AppCoreSource* Core() {
    const Blackboard* board = App::Blackboard();
    return board ? board->CoreSource.get() : nullptr;
}

std::shared_ptr<engine::Sprite> SpriteIn(const Group& group, const std::string& name) {
    if (!group) return nullptr;
    return Varnel::SpriteFromImage(group->GetObjectOrDefault(name));
}

}  // namespace

Group UIKit::MainIcons() {
    const AppCoreSource* core = Core();
    return core ? core->MainIcons : nullptr;
}

Group UIKit::CommonIcons() {
    const AppCoreSource* core = Core();
    return core ? core->CommonIcons : nullptr;
}

std::shared_ptr<engine::Sprite> UIKit::GetMainIcon(const std::string& name) { return SpriteIn(MainIcons(), name); }

std::shared_ptr<engine::Sprite> UIKit::GetCommonIcon(const std::string& name) { return SpriteIn(CommonIcons(), name); }

std::shared_ptr<engine::Sprite> UIKit::GetAlphaIcon() { return GetCommonIcon(ICON_ALPHA_0); }

std::shared_ptr<engine::Sprite> UIKit::GetIcon(const std::string& name) {
    // Asking Has first lets a name the main icons lack move on to the common ones. A name in both
    // groups gives the main icon.
    if (const Group main = MainIcons(); main && main->Has(name)) return GetMainIcon(name);
    if (const Group common = CommonIcons(); common && common->Has(name)) return GetCommonIcon(name);
    // The transparent icon is itself a common icon, so without the common group this returns null.
    return GetAlphaIcon();
}

}  // namespace Brivo
