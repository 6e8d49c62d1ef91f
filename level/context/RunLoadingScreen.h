#pragma once
// The transparent loading overlay as the run sees it: the run raises it while the track ahead is
// not ready and lowers it when it is. The game's loading screen implements it and gives it as its
// library loads; the stand-in, used in a process with no loading screen, shows nothing.
#include "core/enums/LoadingScreenReason.h"

namespace Brivo {

class RunLoadingScreen {
public:
    virtual ~RunLoadingScreen() = default;

    // Whether a loading screen is there to show the overlay.
    virtual bool HasLoadingScreen() const { return false; }
    virtual bool TransparentLoadingScreenVisible() const { return false; }
    // Shows or hides the overlay; `reason` goes into the long-loading report.
    virtual void SetTransparentLoadingScreenVisible(bool /*visible*/, Varnel::LoadingScreenReason /*reason*/) {}

    // The one the game's library gave, else the stand-in.
    static RunLoadingScreen& Given();
    // The game's library gives its loading screen's as it loads; null: back to the stand-in.
    static void Give(RunLoadingScreen* loadingScreen);
    // The stand-in.
    static RunLoadingScreen& None();
};

}  // namespace Brivo
