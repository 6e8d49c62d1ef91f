/*
 * Routes access to the overlay through one slot, with a do-nothing object, built at first use, as
 * its fallback.
 */
#include "level/context/RunLoadingScreen.h"

#include "level/context/GivenSlot.h"

namespace Brivo {

RunLoadingScreen& RunLoadingScreen::Given() { return GivenSlot<RunLoadingScreen>::Get(None()); }

void RunLoadingScreen::Give(RunLoadingScreen* loadingScreen) { GivenSlot<RunLoadingScreen>::Give(loadingScreen); }

RunLoadingScreen& RunLoadingScreen::None() {
    static RunLoadingScreen none;
    return none;
}

}  // namespace Brivo
