/*
 * Converts test groups to and from JSON and picks the group a user falls into. from_json fills a
 * new group through one reader per element type, and to_json writes the same keys back, so a field
 * added to one side needs its counterpart in the other. Absent keys keep the defaults of the C++
 * types, while malformed lists and curves throw. For the choice, BucketOf reduces a user id to a
 * bucket, which PickGroupIndex compares with the running sum of the groups' percentages.
 */
#include "playerdata/tables/AbTestGroup.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/DataAssetRegistry.h"
#include "level/blocks/BlockGroupSO.h"
#include "playerdata/tables/MissionsAsset.h"

namespace Brivo {

namespace {

using json = nlohmann::json;

// An absent key leaves the field as it was. A key present with null is not absent: the conversion
// still runs, and throws for a number or string field. When j is not an object, find reports
// nothing, so every field keeps its default.
template <class T>
void ReadIf(const json& j, const char* key, T& field) {
    if (const auto it = j.find(key); it != j.end()) it->get_to(field);
}

// Assets inside a group are their keys, as fields holding assets are.
template <class T>
void ReadKey(const json& j, const char* key, std::shared_ptr<T>& p) {
    if (const auto it = j.find(key); it != j.end())
        engine::detail::FieldCodec<std::shared_ptr<T>>::Read(p, *it, engine::detail::DetachedFieldContext());
}
// Uses the same codec as ReadKey; the two must stay paired for a written key to be readable.
template <class T>
json KeyOf(const std::shared_ptr<T>& p) {
    return engine::detail::FieldCodec<std::shared_ptr<T>>::Write(p, engine::detail::DetachedFieldContext());
}

// The list read replaces the old content, so an empty array clears it, while a missing key keeps
// it. Null counts as a wrong type and throws. If an element throws, the list stays partly filled,
// which does no harm here because from_json fills a group nobody else holds yet.
template <class T, class Read>
void ReadList(const json& j, const char* key, std::vector<T>& list, Read read) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_array()) throw std::runtime_error(std::string(key) + ": expected a list");
    list.clear();
    for (const json& e : *it) list.push_back(read(e));
}
template <class T, class Write>
json WriteList(const std::vector<T>& list, Write write) {
    // Starting from an array makes an empty list come out as []. A default json is null, which
    // ReadList would reject.
    json out = json::array();
    for (const T& e : list) out.push_back(write(e));
    return out;
}

AbTestValue_Float ReadFloat(const json& j) {
    AbTestValue_Float v;
    ReadIf(j, "type", v.type);
    ReadIf(j, "value", v.value);
    return v;
}
AbTestValue_Int ReadInt(const json& j) {
    AbTestValue_Int v;
    ReadIf(j, "type", v.type);
    ReadIf(j, "value", v.value);
    return v;
}
AbTestValue_Color ReadColor(const json& j) {
    AbTestValue_Color v;
    ReadIf(j, "type", v.type);
    ReadIf(j, "index", v.index);
    // Each channel is optional on its own: a value holding only "r" changes red and keeps the
    // default of the other three.
    if (const auto it = j.find("value"); it != j.end()) {
        ReadIf(*it, "r", v.value.r);
        ReadIf(*it, "g", v.value.g);
        ReadIf(*it, "b", v.value.b);
        ReadIf(*it, "a", v.value.a);
    }
    return v;
}
AbTestValue_Flag ReadFlag(const json& j) {
    AbTestValue_Flag v;
    ReadIf(j, "flag", v.flag);
    ReadIf(j, "enable", v.enable);
    return v;
}
AbTestValue_Curve ReadCurve(const json& j) {
    AbTestValue_Curve v;
    ReadIf(j, "type", v.type);
    // Unlike the plain fields, a null curve is treated as absent and keeps the default one.
    if (const auto it = j.find("value"); it != j.end() && !it->is_null()) {
        std::string error;
        auto curve = engine::AnimationCurve::FromJson(*it, &error);
        // The parser's reason goes into the exception, which abandons the whole group rather than
        // just this curve.
        if (!curve) throw std::runtime_error("curve: " + error);
        v.value = std::move(*curve);
    }
    return v;
}
BlockOverride ReadBlockOverride(const json& j) {
    BlockOverride v;
    ReadIf(j, "site", v.site);
    ReadKey(j, "levelBlocks", v.levelBlocks);
    ReadKey(j, "transitionBlocks", v.transitionBlocks);
    return v;
}
GeneralConfigsAsset::FreeRunOpponent ReadOpponent(const json& j) {
    GeneralConfigsAsset::FreeRunOpponent v;
    ReadIf(j, "OpponentName", v.OpponentName);
    ReadIf(j, "OpponentIcon", v.OpponentIcon);
    ReadIf(j, "OpponentScore", v.OpponentScore);
    ReadIf(j, "RewardWhenPassed", v.RewardWhenPassed);
    return v;
}
std::shared_ptr<AbTestValue_ShopItem> ReadShopItem(const json& j) {
    // A null entry stays in the list as a null pointer, so later items keep their positions. Code
    // that walks the shop must expect such gaps.
    if (j.is_null()) return nullptr;
    auto v = std::make_shared<AbTestValue_ShopItem>();
    ReadIf(j, "productType", v->productType);
    ReadIf(j, "index", v->index);
    ReadIf(j, "shopItem", v->shopItem);
    return v;
}

}  // namespace

// The last two decimal digits of the id: 1234567 gives 67. The modulo is unsigned, so the result
// is always 0..99 and the same id always lands in the same bucket.
std::int32_t AbTestGroup::BucketOf(std::uint64_t userId) { return static_cast<std::int32_t>(userId % 100u); }

// Each group owns the range of buckets after its predecessors' ranges. With percentages 10, null,
// 20, buckets 0..9 give index 0, buckets 10..29 give index 2 and the rest give -1, meaning no
// group. Null entries add nothing but still count in the index. Order matters: changing an earlier
// percentage shifts the ranges of all later groups.
std::int32_t AbTestGroup::PickGroupIndex(const std::vector<std::shared_ptr<AbTestGroup>>& groups, std::int32_t bucket) {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!groups[i]) continue;
        sum += groups[i]->percentageOfUsers;
        if (sum > bucket) return static_cast<std::int32_t>(i);
    }
    return -1;
}

void from_json(const json& j, std::shared_ptr<AbTestGroup>& group) {
    if (j.is_null()) {
        group.reset();
        return;
    }
    if (!j.is_object()) throw std::runtime_error(std::string("AbTestGroup: expected an object, found ") + j.type_name());
    // Filled aside and moved into place at the end, so an exception leaves the caller's group
    // unchanged.
    auto g = std::make_shared<AbTestGroup>();
    ReadIf(j, "groupName", g->groupName);
    ReadIf(j, "percentageOfUsers", g->percentageOfUsers);
    ReadList(j, "floats", g->floats, ReadFloat);
    ReadList(j, "ints", g->ints, ReadInt);
    ReadList(j, "colors", g->colors, ReadColor);
    ReadList(j, "flags", g->flags, ReadFlag);
    ReadList(j, "curves", g->curves, ReadCurve);
    ReadKey(j, "missionsAsset", g->missionsAsset);
    ReadIf(j, "missionAssetBytes", g->missionAssetBytes);
    ReadIf(j, "missionAssetNoInPlaceSerialize", g->missionAssetNoInPlaceSerialize);
    // The list sits one level deeper, inside an object under the same name: {"missionIndexes":
    // {"missionIndexes": [...]}}.
    if (const auto it = j.find("missionIndexes"); it != j.end())
        ReadList(*it, "missionIndexes", g->missionIndexes.missionIndexes, [](const json& e) {
            GeneralConfigsAsset::MissionIndexValues v;
            ReadIf(e, "goalIndex", v.goalIndex);
            ReadIf(e, "rewardIndex", v.rewardIndex);
            return v;
        });
    ReadList(j, "blockOverrides", g->blockOverrides, ReadBlockOverride);
    ReadList(j, "freeRunOpponents", g->freeRunOpponents, ReadOpponent);
    ReadList(j, "shop", g->shop, ReadShopItem);
    group = std::move(g);
}

void to_json(json& j, const std::shared_ptr<AbTestGroup>& group) {
    if (!group) {
        // A null group is written as JSON null, which from_json turns back into a null pointer.
        j = nullptr;
        return;
    }
    const AbTestGroup& g = *group;
    j = json::object();
    j["groupName"] = g.groupName;
    j["percentageOfUsers"] = g.percentageOfUsers;
    j["floats"] = WriteList(g.floats, [](const AbTestValue_Float& v) { return json{{"type", v.type}, {"value", v.value}}; });
    j["ints"] = WriteList(g.ints, [](const AbTestValue_Int& v) { return json{{"type", v.type}, {"value", v.value}}; });
    j["colors"] = WriteList(g.colors, [](const AbTestValue_Color& v) {
        return json{{"type", v.type}, {"index", v.index}, {"value", {{"r", v.value.r}, {"g", v.value.g}, {"b", v.value.b}, {"a", v.value.a}}}};
    });
    j["flags"] = WriteList(g.flags, [](const AbTestValue_Flag& v) { return json{{"flag", v.flag}, {"enable", v.enable}}; });
    j["curves"] = WriteList(g.curves, [](const AbTestValue_Curve& v) { return json{{"type", v.type}, {"value", v.value.ToJson()}}; });
    j["missionsAsset"] = KeyOf(g.missionsAsset);
    j["missionAssetBytes"] = g.missionAssetBytes;
    j["missionAssetNoInPlaceSerialize"] = g.missionAssetNoInPlaceSerialize;
    // The outer braces build the one-key object that from_json expects around the list.
    j["missionIndexes"] = {{"missionIndexes", WriteList(g.missionIndexes.missionIndexes, [](const auto& v) {
                               return json{{"goalIndex", v.goalIndex}, {"rewardIndex", v.rewardIndex}};
                           })}};
    j["blockOverrides"] = WriteList(g.blockOverrides, [](const BlockOverride& v) {
        return json{{"site", v.site}, {"levelBlocks", KeyOf(v.levelBlocks)}, {"transitionBlocks", KeyOf(v.transitionBlocks)}};
    });
    j["freeRunOpponents"] = WriteList(g.freeRunOpponents, [](const GeneralConfigsAsset::FreeRunOpponent& v) {
        return json{{"OpponentName", v.OpponentName}, {"OpponentIcon", v.OpponentIcon},
                    {"OpponentScore", v.OpponentScore}, {"RewardWhenPassed", v.RewardWhenPassed}};
    });
    j["shop"] = WriteList(g.shop, [](const std::shared_ptr<AbTestValue_ShopItem>& v) {
        // The parentheses matter: json(nullptr) is a null value, while braces would make an array
        // holding one null.
        return v ? json{{"productType", v->productType}, {"index", v->index}, {"shopItem", v->shopItem}} : json(nullptr);
    });
}

}  // namespace Brivo
