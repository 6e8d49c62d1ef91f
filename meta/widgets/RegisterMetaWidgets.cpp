/*
 * Gathers the registrations of the widgets, the HUD items, the attribute item and the localized
 * label behind one call, in fixed order.
 */
#include "meta/widgets/RegisterMetaWidgets.h"

#include "meta/hud/RegisterHudItems.h"
#include "meta/panels/RoleAttributeItem.h"
#include "meta/ui/LocalizedLabel.h"
#include "meta/widgets/ComAniImageLoop.h"
#include "meta/widgets/RotaLocalZ.h"

namespace Brivo {

void RegisterMetaWidgets() {
    RotaLocalZ::Register();
    ComAniImageLoop::Register();
    RegisterHudItems();
    RoleAttributeItem::Register();
    LocalizedLabel::Register();
}

}  // namespace Brivo
