#pragma once
// The game's loading screen: its long-loading report adds the site changes in progress and whether
// the player character's lane-height change runs.
#include <string>

#include "app/loading/LoadingScreenBase.h"

namespace Brivo {

class LoadingScreen : public Varnel::LoadingScreenBase {
public:
    void GetLongTransparentLoadingScreenDebug(std::string& sb) override;
};

}  // namespace Brivo
