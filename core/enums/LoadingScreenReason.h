#pragma once
// Why the transparent loading overlay is shown; the name goes into the long-loading report.
#include <cstdint>
#include <string_view>

namespace Varnel::Base {

enum class LoadingScreenReason : std::int32_t {
    None = 0,
    SuperHeroWaitBlocksToActivate = 1,
    HeightChangePreChangeSite = 2,
    HeightChangeChangeSiteOngoing = 3,
    NotEnoughDistanceAvailable = 4,
    HeightChangeNotEnoughDistance = 5,
    SuperHeroWaitJob = 6,
    TeleportWaitBlocksToActivateBegin = 7,
    TeleportWaitBlocksToActivateEnd = 8,
};

std::string_view ToString(LoadingScreenReason reason);

}  // namespace Varnel::Base

namespace Varnel {
using Base::LoadingScreenReason;
}
