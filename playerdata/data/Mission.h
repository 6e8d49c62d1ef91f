#pragma once
// One mission of the missions asset, as far as the asset registry and the scene flow read it: the
// goal it counts, the sites its runs may start on (None: any) and its progress.
#include <cstdint>

#include "app/enums/MissionGoal.h"
#include "app/enums/SiteFlags.h"

namespace Brivo {

struct Mission {
    Enums::MissionGoal MissionGoal = Enums::MissionGoal::None;
    Enums::SiteFlags SiteRestrictions = Enums::SiteFlags::None;
    std::int32_t completion = 0;
};

}  // namespace Brivo
