/*
 * Answers questions about the tuning that take more than a field read, and guards the step count
 * that speeds are divided by. Lookups by type or group log a miss and hand back an empty result,
 * so callers must test what they get. The advert decision joins a tuning bit with two global
 * singletons, fetched anew on each call. Only the speed step methods and the mission index reset
 * write data.
 */
#include "playerdata/tables/GeneralConfigsAsset.h"

#include "core/config/FeatureOnOffAssetBase.h"
#include "core/logging/Log.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/settings/SettingsBase.h"

namespace Brivo {

namespace {
std::string Number(std::int32_t v) { return std::to_string(v); }
}  // namespace

bool GeneralConfigsAsset::CheckFlag(BOOLEANFLAGS flag) const {
    const auto bits = static_cast<std::uint32_t>(flag);
    // Comparing with the whole mask demands all its bits: flags 4 against mask 6 leave 4, so
    // false; flags 7 leave 6, so true.
    return (static_cast<std::uint32_t>(BooleanFlags) & bits) == bits;
}

bool GeneralConfigsAsset::IsForcedAdsEnabled() const {
    if (!CheckFlag(BOOLEANFLAGS::ForcedAdsEnabled)) return false;
    const Varnel::Base::SettingsBase* settings = Varnel::Base::SettingsBase::_instance.Get();
    // Missing settings count as adverts switched off, whereas missing player data below leaves
    // them on.
    if (!settings || !settings->featuresAssetBase || !settings->featuresAssetBase->showAdsEnabled) return false;
    // Without the player data nobody has bought the removal.
    const DataHandler* data = DataHandler::instance.Get();
    return !(data && data->HasNoAds());
}

std::optional<GeneralConfigsAsset::PowerupSpawnGroupSettings> GeneralConfigsAsset::GetPowerupSpawnGroupSettings(
    POWERUPSPAWNGROUP spawnGroup) const {
    const auto group = static_cast<std::int32_t>(spawnGroup);
    // Testing for 1 first keeps group 0 from becoming index -1. With three entries, groups 1 to 3
    // read slots 0 to 2, while 0 and 4 are logged.
    if (group >= 1 && static_cast<std::int32_t>(DefaultSpawnGroupSettings.size()) >= group)
        return DefaultSpawnGroupSettings[static_cast<std::size_t>(group - 1)];
    Varnel::Log::WriteError("POWERUPSPAWNGROUP oob " + Number(group) + " " + Enums::ToString(spawnGroup));
    return std::nullopt;
}

std::shared_ptr<CharacterStuntLevel> GeneralConfigsAsset::FindStuntPrices(Brivo::StuntType type) const {
    for (const auto& prices : stuntPrices.stuntLevels)
        if (prices && prices->StuntType == type) return prices;
    Varnel::Log::WriteError("Stunt prices not found " + Number(static_cast<int>(type)) + " " + Enums::ToString(type));
    return nullptr;
}

bool GeneralConfigsAsset::SetSpeedIncreaseSteps(std::int32_t steps, const std::string& source) {
    // Two steps give a divisor of 1, the smallest that works; one step would divide by 0.
    if (steps < 2) {
        Varnel::Log::WriteError(source + ": SpeedIncreaseSteps " + Number(steps) +
                                " refused, a run needs at least 2 speed steps; keeping " + Number(SpeedIncreaseSteps));
        return false;
    }
    SpeedIncreaseSteps = steps;
    return true;
}

bool GeneralConfigsAsset::CheckSpeedIncreaseSteps(const std::string& source) {
    if (SpeedIncreaseSteps >= 2) return true;
    Varnel::Log::WriteError(source + ": SpeedIncreaseSteps " + Number(SpeedIncreaseSteps) +
                            " refused, a run needs at least 2 speed steps; using " + Number(kDefaultSpeedIncreaseSteps));
    // The bad value already sits in the field, so there is no earlier one to keep, unlike in
    // SetSpeedIncreaseSteps.
    SpeedIncreaseSteps = kDefaultSpeedIncreaseSteps;
    return false;
}

GeneralConfigsAsset::VehicleInfo GeneralConfigsAsset::StuntVehicleSettings::GetVehicleInfo(Brivo::VehicleType type) const {
    for (const VehicleInfo& info : vehicleInfos)
        if (info.vehicleType == type) return info;
    Varnel::Log::WriteError("VehicleInfo not found " + Enums::ToString(type));
    return {};
}

std::int32_t GeneralConfigsAsset::MissionSettings::GetMinSpeed(std::int32_t index) const {
    return index == 0 ? defaultMinSpeed1 : index == 1 ? defaultMinSpeed2 : defaultMinSpeed3;
}

std::int32_t GeneralConfigsAsset::MissionSettings::GetMaxSpeed(std::int32_t index) const {
    return index == 0 ? defaultMaxSpeed1 : index == 1 ? defaultMaxSpeed2 : defaultMaxSpeed3;
}

void GeneralConfigsAsset::MissionIndexes::Reset() {
    // The number of slots stays as it is; slot 3 gets goal 3 and reward 3, which undoes any
    // remapping.
    for (std::size_t i = 0; i < missionIndexes.size(); ++i) {
        missionIndexes[i].goalIndex = static_cast<std::int32_t>(i);
        missionIndexes[i].rewardIndex = static_cast<std::int32_t>(i);
    }
}

}  // namespace Brivo
