/*
 * Answers stat and skill-group lookups on an item, converts stats and skill groups to and from
 * JSON, and registers the item asset with its fields. The lookups scan in list order and return a
 * default instead of failing when nothing matches. The readers fill absent keys with defaults, but
 * a malformed skill list throws. Skills pass through the asset field codec in both directions.
 */
#include "runmodes/ItemAsset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/DataAssetRegistry.h"
#include "runmodes/skills/AutomationSkills.h"
#include "runmodes/skills/BaseSkill.h"
#include "runmodes/skills/RegisterPowerUpSkills.h"

namespace Brivo {

ItemAssetBase::ItemStat ItemAssetBase::GetStatValues(Enums::STATTYPE statType) const {
    for (const ItemStat& stat : stats)
        if (stat.statType == statType) return stat;
    return {};
}

float ItemAssetBase::TryGetStatFlatValue(Enums::STATTYPE statType, std::int32_t level) const {
    for (const ItemStat& stat : stats)
        if (stat.statType == statType) return stat.value.GetValueAtLevel(level);
    return 0.0f;
}

// A negative startIndex counts as 0 and one past the end gives -1. Passing the last result plus
// one walks the matches: with actions A, B, A, a search for A from 0 gives 0, from 1 gives 2 and
// from 3 gives -1.
std::int32_t ItemAssetBase::GetSkillGroupIndex(Enums::ITEMACTION actionType, std::int32_t startIndex) const {
    for (std::size_t i = startIndex < 0 ? 0 : static_cast<std::size_t>(startIndex); i < SkillGroups.size(); ++i)
        if (SkillGroups[i].Action == actionType) return static_cast<std::int32_t>(i);
    return -1;
}

void from_json(const nlohmann::json& j, ItemAssetBase::ItemStat& s) {
    // Cleared first, so a reused record keeps nothing from an earlier read when keys are absent.
    s = {};
    s.statType = static_cast<Enums::STATTYPE>(j.value("statType", 0));
    if (const auto v = j.find("value"); v != j.end()) v->get_to(s.value);
    s.modifyStatAction = j.value("modifyStatAction", 0);
}

void to_json(nlohmann::json& j, const ItemAssetBase::ItemStat& s) {
    j = {{"statType", static_cast<int>(s.statType)}, {"value", s.value}, {"modifyStatAction", s.modifyStatAction}};
}

}  // namespace Brivo

namespace Varnel::Skills {

// Skills inside a group are data assets of their own, named by their keys.
void from_json(const nlohmann::json& j, SkillGroup& g) {
    g = {};
    g.Action = static_cast<Brivo::Enums::ITEMACTION>(j.value("Action", 0));
    // Absent flags read as -1, which has every bit set, while the other numbers here default to 0.
    g.GlobalTypeFlags = j.value("GlobalTypeFlags", -1);
    g.requiredSkillData = static_cast<SkillData>(j.value("requiredSkillData", 0));
    g.skillGroupFlags = static_cast<SkillGroup::SkillGroupFlags>(j.value("skillGroupFlags", 0));
    g.allowedTriggerGroups = j.value("allowedTriggerGroups", static_cast<std::uint8_t>(0));
    g.description = j.value("description", std::string());
    if (const auto skills = j.find("Skills"); skills != j.end()) {
        // Iterating a lone JSON string yields that string once, so without this check it would
        // pass as a list of one key.
        if (!skills->is_array()) throw std::runtime_error("\"Skills\" must be a list of skill keys");
        for (const auto& key : *skills) {
            std::shared_ptr<BaseSkill> skill;
            engine::detail::FieldCodec<std::shared_ptr<BaseSkill>>::Read(skill, key, engine::detail::DetachedFieldContext());
            // Thrown before the push, so a group read here never holds a null skill.
            if (!skill) throw std::runtime_error("a skill group lists no skill (null)");
            g.Skills.push_back(std::move(skill));
        }
    }
}

void to_json(nlohmann::json& j, const SkillGroup& g) {
    nlohmann::json skills = nlohmann::json::array();
    // Uses the codec the reader uses; an empty group still writes an empty list.
    for (const auto& s : g.Skills)
        skills.push_back(engine::detail::FieldCodec<std::shared_ptr<BaseSkill>>::Write(s, engine::detail::DetachedFieldContext()));
    j = {{"Action", static_cast<int>(g.Action)},
         {"GlobalTypeFlags", g.GlobalTypeFlags},
         {"requiredSkillData", static_cast<int>(g.requiredSkillData)},
         {"skillGroupFlags", static_cast<int>(g.skillGroupFlags)},
         {"allowedTriggerGroups", g.allowedTriggerGroups},
         {"Skills", skills},
         {"description", g.description}};
}

}  // namespace Varnel::Skills

namespace Brivo {

void RegisterItemAsset() {
    Varnel::Skills::RegisterAutomationSkills();
    Varnel::Skills::RegisterPowerUpSkills();
    engine::RegisterDataAsset<ItemAsset>("ItemAsset")
        .Field("stats", &ItemAsset::stats)
        .Field("SkillGroups", &ItemAsset::SkillGroups)
        .Field("globalType", &ItemAsset::globalType)
        .Field("itemName", &ItemAsset::itemName)
        .Field("itemDescription", &ItemAsset::itemDescription)
        .Field("alwaysEnabledSkills", &ItemAsset::alwaysEnabledSkills)
        .Field("txtName", &ItemAsset::txtName);
}

}  // namespace Brivo
