#pragma once
// The level controller, as far as the loading screen's report needs it.
#include <cstdint>

namespace Brivo {

class LevelController {
public:
    // The level's site-change job.
    class ChangeSite {
    public:
        // Site changes in progress: raised when one starts, lowered when it ends.
        static inline std::int32_t ChangeSiteOngoingCount = 0;
    };
};

}  // namespace Brivo
