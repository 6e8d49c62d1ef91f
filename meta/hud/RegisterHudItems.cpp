/*
 * Gathers the Register calls of the HUD's item components in one function; a new item type needs
 * its own call here to be registered along with them.
 */
#include "meta/hud/RegisterHudItems.h"

#include "meta/hud/GoldCupItemMediator.h"
#include "meta/hud/HpItemMediator.h"
#include "meta/hud/LetterItemMediator.h"
#include "meta/hud/LineItemMediator.h"
#include "meta/hud/PropSkillItemMediator.h"
#include "meta/hud/StarPowerItemMediator.h"

namespace Brivo {

void RegisterHudItems() {
    GoldCupItemMediator::Register();
    StarPowerItemMediator::Register();
    HpItemMediator::Register();
    LetterItemMediator::Register();
    LineItemMediator::Register();
    PropSkillItemMediator::Register();
}

}  // namespace Brivo
