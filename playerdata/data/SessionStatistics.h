#pragma once
// What was already shown to the player in the current play session; replaced at every session start.
#include "playerdata/data/IAPPlacement.h"

namespace Brivo {

class SessionStatistics {
public:
    bool noAdsOffer = false;
    bool heroLeagueOffer = false;
    bool keepRunningOffer = false;
    bool lawkeeperOffer = false;
    bool subscriptionOffer = false;
    bool continueRunWithAd_Placement = false;
    bool singleRunBonusChar_Placement = false;
    bool charactersScrolled_Placement = false;
    bool keepRunning_Placement = false;
    bool returnToMainMenu_Placement = false;

    // Placements without a session mark count as already shown.
    bool IsOfferPlacementShowedAlready(IAPPlacement placement) const {
        switch (placement) {
            case IAPPlacement::ContinueWithAd_Autom: return continueRunWithAd_Placement;
            case IAPPlacement::SingleRunBonusCharAd_Autom: return singleRunBonusChar_Placement;
            case IAPPlacement::CharactersScrolledThrough: return charactersScrolled_Placement;
            default: return true;
        }
    }
    void MarkOfferPlacementAsShowed(IAPPlacement placement) {
        switch (placement) {
            case IAPPlacement::ContinueWithAd_Autom: continueRunWithAd_Placement = true; break;
            case IAPPlacement::SingleRunBonusCharAd_Autom: singleRunBonusChar_Placement = true; break;
            case IAPPlacement::CharactersScrolledThrough: charactersScrolled_Placement = true; break;
            default: break;
        }
    }
};

}  // namespace Brivo
