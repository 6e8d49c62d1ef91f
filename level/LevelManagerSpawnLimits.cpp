// The level manager's power-up spawn limits: power-ups of one spawn group keep their spacing along
// the track whatever blocks are chosen, because every spawn moves the group's limit further on.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/LevelManager.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "level/tools/GameUtil.h"

namespace Brivo {

namespace {

// Marks a spacing or variance that no source has filled in; MovePowerupSpawnLimit leaves the limit
// alone while either still holds it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Where a bad variance puts the next limit.
constexpr float kFallbackSpacing = 200.0f;

// The groups that take a mission's health spacing when PerMissionHealthSpawnDistance is set; super
// powers count among them.
bool IsHealthGroup(POWERUPSPAWNGROUP g) {
    return g == POWERUPSPAWNGROUP::HealthCollectable || g == POWERUPSPAWNGROUP::TrickyJumpHealthCollectable ||
           g == POWERUPSPAWNGROUP::SuperPowersCollectable || g == POWERUPSPAWNGROUP::TrickyJumpSuperPowersCollectable;
}

Enums::MissionType RunMissionType() {
    const RuntimeStatisticsData* stats = RuntimeStatisticsData::ThisRun();
    return stats ? stats->MissionType : Enums::MissionType::None;
}

std::string Text(float v) { return std::to_string(v); }

}  // namespace

// Minus infinity puts each limit behind every position, while the player's z becomes the last
// spawn, so the next move measures its gap from here.
void LevelManager::ResetPowerUpLimits() {
    const float z = PlayerZ();
    for (PowerupSpawnLimit& limit : PowerupSpawnLimits) {
        limit.LimitWorldPosZ = -std::numeric_limits<float>::infinity();
        limit.LastSpawnWorldPosZ = z;
    }
}

// Moves a group's limit on from a spawn at worldZ, correcting for how late that spawn came. With
// spacing 100, no variance and the last spawn at 0, a spawn at 150 gives f = 1.5 and a next limit
// near 217; one at 50 gives f = 0.5 and 250.
void LevelManager::MovePowerupSpawnLimit(POWERUPSPAWNGROUP g, float worldZ, std::uint8_t randomIndex) {
    const auto index = static_cast<std::size_t>(g);
    if (index == 0 || index >= PowerupSpawnLimits.size()) {
        Varnel::Log::WriteError("MovePowerupSpawnLimit group oob " + std::to_string(static_cast<int>(g)));
        return;
    }
    float v = kNaN;
    float d = kNaN;
    // Spreads a draw over -1 to 1: 0.75 gives 0.5.
    float m = 2.0f * RandomFloat(randomIndex) - 1.0f;
    const Mission* mission = GameUtil::GetCurrentMission();
    const GeneralConfigsAsset* configs = DataHandler::Configs();

    if (RunMissionType() != Enums::MissionType::None && g == POWERUPSPAWNGROUP::MissionCollectable) {
        // Without a mission both values stay NaN, and the limit does not move.
        if (mission) {
            v = m * static_cast<float>(mission->TargetSpacingVariance);
            d = static_cast<float>(mission->GetTargetSpacing(mission->completion));
        }
    } else {
        if (configs)
            if (const auto settings = configs->GetPowerupSpawnGroupSettings(g)) {
                v = settings->PowerupSpawnDistanceVariance * m;
                d = settings->PowerupSpawnDistance;
            }
        if (IsHealthGroup(g) && mission && configs && configs->CheckFlag(BOOLEANFLAGS::PerMissionHealthSpawnDistance)) {
            // Health spacing is not randomised: the mission's variance is added in full, and m is
            // kept only for the error text.
            m = 1.0f;
            v = static_cast<float>(mission->HealthSpacingVariance);
            d = static_cast<float>(mission->GetHealthSpacing(mission->completion));
        }
    }

    PowerupSpawnLimit& limit = PowerupSpawnLimits[index];
    const float last = limit.LastSpawnWorldPosZ;
    // Spacings of 1 or less count as unset, which also keeps the division below away from zero.
    if (std::isnan(v) || std::isnan(d) || d <= 1.0f) return;
    if (std::fabs(v) > d) v = 0;

    float f = 1.0f;
    // A group that never spawned has no last spawn to measure the gap from.
    if (!(std::isinf(last) && last < 0)) {
        // A NaN passes the clamp unchanged and is caught below.
        f = std::clamp((worldZ - last) / d, 0.5f, 1.5f);
        if (f <= 0.01f || std::isinf(f) || std::isnan(f)) {
            Varnel::Log::WriteError("Unexpected fractionOfDistanceUsed " + Text(f) + " lastSpawnZ " + Text(last) + " worldPos " +
                                    Text(worldZ));
            f = 1.0f;
        }
    }
    float next = worldZ + v + d / f;
    // A variance within the spacing can still point backwards: spacing 50, variance -45 and f =
    // 1.5 give about -12, so the fallback spacing is used.
    if (next < worldZ) {
        Varnel::Log::WriteError("Bad PowerupSpawnDistanceVariance? " + Text(v) + " spawnDistance " + Text(d) + " spawnGroup " +
                                Enums::ToString(g) + " worldPosZ " + Text(worldZ) + " fractionOfDistanceUsed " + Text(f) +
                                " lastSpawnPos " + Text(last) + " varianceMult " + Text(m));
        next = worldZ + kFallbackSpacing;
    }
    limit.LimitWorldPosZ = next;
    limit.LastSpawnWorldPosZ = worldZ;
}

}  // namespace Brivo
