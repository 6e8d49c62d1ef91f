#pragma once
// The five app-wide ad-result handlers, each named after its field. The store channel raises the
// banner, video, interstitial and big-native ones; no part of the game listens, they are there for
// the facade's callers.
#include "sdk/ads/ADResultHandler.h"

namespace Pellon {

class PellonADListener {
public:
    static ADResultHandler& BannerHandler();
    static ADResultHandler& VideoHandler();
    static ADResultHandler& InterHandler();
    static ADResultHandler& BigNativeHandler();
    static ADResultHandler& FloatIconHandler();
};

}  // namespace Pellon
