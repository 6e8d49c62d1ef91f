/*
 * Picks what a power-up slot becomes, by weighted chance from lists authored per mission type.
 * RegisterComponentType ties the component's fields to their template names, and the JSON
 * functions read and write the lists. At placement, GetAvailableCollectables finds the mission's
 * list and RandomizeCollectable turns it into weights, shaped by unlocks, the bonus type and luck.
 * The draw comes from one of the level's own random streams, so the LevelManager must have set
 * that stream up first.
 */
#include "level/collectables/CollectableCreator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "core/tools/Tools.h"
#include "engine/scene/ComponentRegistry.h"
#include "level/LevelManager.h"
#include "playerdata/data/DataHandler.h"

namespace Brivo {

using Enums::LaneObjectType;

// Authored lists: absent keys keep their defaults.
void from_json(const nlohmann::json& j, CollectableCreator::AvailableCollectable& a) {
    a.CollectableType = static_cast<LaneObjectType>(j.value("CollectableType", static_cast<std::int16_t>(a.CollectableType)));
    a.probability = j.value("probability", a.probability);
}
void to_json(nlohmann::json& j, const CollectableCreator::AvailableCollectable& a) {
    j = {{"CollectableType", static_cast<std::int16_t>(a.CollectableType)}, {"probability", a.probability}};
}
void from_json(const nlohmann::json& j, CollectableCreator::MissionAvailableCollectables& m) {
    m.MissionType = static_cast<Enums::MissionType>(j.value("MissionType", static_cast<std::int32_t>(m.MissionType)));
    // A present list replaces the one already held as a whole; the two are not merged.
    if (const auto it = j.find("Available"); it != j.end()) m.Available = it->get<std::vector<CollectableCreator::AvailableCollectable>>();
}
void to_json(nlohmann::json& j, const CollectableCreator::MissionAvailableCollectables& m) {
    j = {{"MissionType", static_cast<std::int32_t>(m.MissionType)}, {"Available", m.Available}};
}

void CollectableCreator::RegisterComponentType() {
    // Repeated calls do nothing once the name is registered.
    if (engine::ComponentRegistry::Find("CollectableCreator")) return;
    engine::RegisterComponent<CollectableCreator>("CollectableCreator")
        .Field("PowerupSpawnGroup", &CollectableCreator::PowerupSpawnGroup)
        .Field("Collectables", &CollectableCreator::Collectables);
}

// The pointer leads into Collectables and holds until that list changes. The null result can go
// straight into RandomizeCollectable, which answers it with None.
const std::vector<CollectableCreator::AvailableCollectable>* CollectableCreator::GetAvailableCollectables(
    Enums::MissionType missionType) const {
    for (const auto& entry : Collectables)
        if (entry.MissionType == missionType) return &entry.Available;
    return nullptr;
}

LaneObjectType CollectableCreator::RandomizeCollectable(const std::vector<AvailableCollectable>* AvailableCollectables,
                                                        std::uint8_t randomIndex, LaneObjectType bonusObjectType) {
    if (!AvailableCollectables || AvailableCollectables->empty()) return LaneObjectType::None;
    const auto& list = *AvailableCollectables;
    DataHandler* data = DataHandler::instance.Get();
    // A None entry marks a list that may give nothing; luck applies to such lists alone.
    const bool withLuck = std::any_of(list.begin(), list.end(), [](const auto& a) { return a.CollectableType == LaneObjectType::None; });

    // Kept between draws: one is drawn for every power-up slot laid.
    static thread_local std::vector<float> weights;
    // The buffer keeps the previous draw's values, so it is refilled to match this list entry for
    // entry.
    weights.assign(list.size(), 0.0f);
    bool bonusSeen = false;
    float sum = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const AvailableCollectable& entry = list[i];
        float w = 0;
        const bool locked = RunContext::Current().Resources().IsLaneObjectPowerUp(entry.CollectableType) && data &&
                            !data->IsSelectedCharacterPowerUpUnlocked(entry.CollectableType);
        if (!locked) {
            w = entry.probability;
            if (bonusObjectType != LaneObjectType::None && bonusObjectType == entry.CollectableType) {
                w = 2 * entry.probability;
                // Entries before the bonus are halved here, later ones through bonusSeen. Weights
                // 40, 20, 40 with the second as bonus become 20, 40, 20. A locked bonus entry
                // never gets here, so the others keep their weights.
                for (std::size_t k = 0; k < i; ++k) weights[k] *= 0.5f;
                bonusSeen = true;
            } else if (bonusSeen) {
                w = 0.5f * entry.probability;
            }
        }
        // Luck raises the real entries of a list that may give nothing, up to a sum of 100; it comes
        // after the unlock check, so the placement still refuses a locked pick.
        if (withLuck && sum < 100 && entry.CollectableType != LaneObjectType::None) {
            const float luck = data ? data->GetCharacterAttributes(AttributeType::LuckyAttribute) : 0.0f;
            w += luck;
            sum += w;
            // The entry that crosses 100 is cut back to fit. With luck 10, entries of 60 and 30
            // become 70 and 40, sum 110, so the second ends at 30.
            if (sum > 100) {
                w -= sum - 100;
                sum = 100;
            }
        }
        weights[i] = w;
    }
    // Returns before the stream is touched, so a list without usable weight uses up no random
    // number.
    if (std::none_of(weights.begin(), weights.end(), [](float w) { return w > 0.01f; })) return LaneObjectType::None;

    LevelManager* level = LevelManager::Instance();
    const auto stream = static_cast<std::size_t>(randomIndex);
    if (!level || stream >= level->randGens.size() || !level->randGens[stream]) {
        Varnel::Log::WriteError("RandomizeCollectable without level stream " + std::to_string(randomIndex));
        return LaneObjectType::None;
    }
    const std::int32_t picked = Varnel::Tools::doRandomSelect(weights, *level->randGens[stream]);
    return picked >= 0 ? list[static_cast<std::size_t>(picked)].CollectableType : LaneObjectType::None;
}

}  // namespace Brivo
