/*
 * Maps each loading reason to its member's name through a hand-written switch, so a renamed or
 * added reason needs its case changed here too. The views point at string literals and stay valid
 * for the whole run.
 */
#include "core/enums/LoadingScreenReason.h"

namespace Varnel::Base {

std::string_view ToString(LoadingScreenReason reason) {
    switch (reason) {
        case LoadingScreenReason::None: return "None";
        case LoadingScreenReason::SuperHeroWaitBlocksToActivate: return "SuperHeroWaitBlocksToActivate";
        case LoadingScreenReason::HeightChangePreChangeSite: return "HeightChangePreChangeSite";
        case LoadingScreenReason::HeightChangeChangeSiteOngoing: return "HeightChangeChangeSiteOngoing";
        case LoadingScreenReason::NotEnoughDistanceAvailable: return "NotEnoughDistanceAvailable";
        case LoadingScreenReason::HeightChangeNotEnoughDistance: return "HeightChangeNotEnoughDistance";
        case LoadingScreenReason::SuperHeroWaitJob: return "SuperHeroWaitJob";
        case LoadingScreenReason::TeleportWaitBlocksToActivateBegin: return "TeleportWaitBlocksToActivateBegin";
        case LoadingScreenReason::TeleportWaitBlocksToActivateEnd: return "TeleportWaitBlocksToActivateEnd";
    }
    // Reached by a number outside 0 to 8. Without a default case above, compilers can warn about a
    // member that has no case.
    return "Unknown";
}

}  // namespace Varnel::Base
