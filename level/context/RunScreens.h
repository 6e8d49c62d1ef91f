#pragma once
// The meta game's screens as the run sees them: the result screen at the run's end, the revive
// offer at a death, the explanation of the level as it starts, and the in-run HUD while one is
// shown. The meta game implements it; the stand-in shows nothing and offers no HUD targets.
#include <cstdint>
#include <string>

#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/StuntType.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Brivo {

struct RunResults;

class RunScreens {
public:
    virtual ~RunScreens() = default;

    // -- The screens the run opens. Each throws when its screen cannot open; the run says so.
    // The run ended with these results: the result screen.
    virtual void OpenSettlement(const RunResults&) {}
    // The character is down with a revive on offer: the offer, whose answer continues or ends the run.
    virtual void OpenReviveOffer() {}
    // The level of that map starts: its explanation. Logs rather than throws when it cannot open.
    virtual void OpenLevelExplanation(std::int32_t) {}

    // -- The in-run HUD; with none shown each does nothing and each target is none.
    // The character's life is now `life`.
    virtual void ShowLife(float) {}
    // A stunt started with that timing (0..1 forgives a missed stunt lane).
    virtual void StuntStarted(float, StuntType, const CharacterInfoAsset::Stunt&) {}
    // Where a collected object flies to: the skin-fragment counter, the energy battery, cup slot n
    // and the next slot of a letter of the mission word.
    virtual engine::SceneObject* SkinFragmentTarget() { return nullptr; }
    virtual engine::SceneObject* EnergyBatteryTarget() { return nullptr; }
    virtual engine::SceneObject* CupTarget(std::int32_t) { return nullptr; }
    virtual engine::SceneObject* WordTarget(const std::string&) { return nullptr; }

    // The stand-in used while no screens were handed to the run.
    static RunScreens& None();
};

}  // namespace Brivo
