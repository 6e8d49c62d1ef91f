#pragma once
// What the block picker reads of the running level: the level's seeded random streams, the run's
// mission, the tuning's list cap and the level's effect pools. One place, so the picker itself holds
// no look-ups of its neighbours.
#include <cstdint>

#include "level/site/SiteTemplate.h"

namespace Brivo {

class Mission;

namespace SiteTemplateRun {

// Inclusive bounds, from the level's stream; min (logged) when no level is running.
std::int32_t RandomInt(std::int32_t min, std::int32_t max, std::uint8_t stream);
// The run is a mission run.
bool IsMissionRun();
// The current mission; none outside missions.
Mission* CurrentMission();
// The tuning's cap on BlocksAvailable; 0 (no cap) without tuning.
std::int32_t MaxBlocksInAvailableList();
// Asks the level for the pool of one effect; nothing without a level.
void CreateEffectPool(const SiteTemplate::EffectForPooling& effect, std::uint8_t stream);

}  // namespace SiteTemplateRun

}  // namespace Brivo
