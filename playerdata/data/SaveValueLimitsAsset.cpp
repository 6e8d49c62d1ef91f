/*
 * Checks values on their way into save slots against per-slot limits and says what to store
 * instead. The four check methods share one template, which looks up the slot's entry, accepts a
 * value inside the range and otherwise follows the entry's action. Tables come either from
 * CreateDefault, which restricts only the balance slots, or from FromJson, which reads them from
 * an authored asset.
 */
#include "playerdata/data/SaveValueLimitsAsset.h"

#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/logging/Log.h"
#include "playerdata/data/DoubleValues.h"
#include "playerdata/data/FloatValues.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/data/LongValues.h"

namespace Varnel::UserDataHandling {
namespace {

std::string Text(std::int64_t v) { return std::to_string(v); }
std::string Text(std::int32_t v) { return std::to_string(v); }
// NaN and the infinities are spelled out here because fmt would write them as "nan" and "inf".
std::string Text(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{}", v);
}
std::string Text(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{}", v);
}

template <class T>
bool Inside(T value, T lo, T hi) {
    return lo <= value && value <= hi;  // NaN is never inside
}

// Shared by the four number families. The result is the value to store, and a replaced value is
// logged with its slot, the range and the value that was asked for.
template <class T, class Limit>
T Check(const std::vector<Limit>& table, int index, T value, const char* family, const std::string& indexError) {
    // The size is cast to int before subtracting, so an empty table gives -1 and refuses every
    // index instead of wrapping to a huge bound. A refused index passes the value through
    // unchanged.
    if (index < 1 || index > static_cast<int>(table.size()) - 1) {
        Log::WriteError(indexError + std::to_string(index));
        return value;
    }
    const Limit& e = table[static_cast<std::size_t>(index)];
    // Both bounds belong to the range.
    if (Inside(value, e.minValue, e.maxValue)) return value;
    const std::string head = std::string("Save value ") + family + " limit enforced. ";
    const std::string tail = std::to_string(index) + " val " + Text(value) + " min " + Text(e.minValue) + " max " +
                             Text(e.maxValue);
    switch (e.action) {
        case ValueOverLimitAction::Zero:
            Log::WriteError(head + "Zeroing index " + tail);
            return T{};
        case ValueOverLimitAction::Clamp: {
            // With a balance range of 0 to 1000000000, -20 becomes 0 and 1000000200 becomes
            // 1000000000.
            const T result = value > e.maxValue ? e.maxValue : e.minValue;  // NaN and below go to the minimum
            Log::WriteError(head + "Clamping index " + tail);
            return result;
        }
        case ValueOverLimitAction::SetToValue:
            Log::WriteError(head + "Setting index " + tail + " to " + Text(e.setToValue));
            // The replacement is returned as authored and is not compared with the range again.
            return e.setToValue;
        default:
            // Action None, or a number without a matching action, lets the value through without a
            // log entry.
            return value;
    }
}

// A missing or non-array member leaves the table as it was, which is empty for a new asset. Values
// of the wrong type throw, and FromJson catches that.
template <class Limit>
void ReadTable(const nlohmann::json& json, const char* name, std::vector<Limit>& table) {
    auto it = json.find(name);
    if (it == json.end() || !it->is_array()) return;
    table.clear();
    for (const auto& row : *it) {
        // Each row adds an entry, even one without known members, because the position of a row is
        // its slot index.
        Limit e;
        if (row.contains("minValue")) row.at("minValue").get_to(e.minValue);
        if (row.contains("maxValue")) row.at("maxValue").get_to(e.maxValue);
        if (row.contains("setToValue")) row.at("setToValue").get_to(e.setToValue);
        if (row.contains("action")) e.action = static_cast<ValueOverLimitAction>(row.at("action").get<std::int32_t>());
        table.push_back(e);
    }
}

}  // namespace

std::int32_t SaveValueLimitsAsset::checkInt(int index, std::int32_t value) const {
    return Check(intLimits, index, value, "int", "SaveValueLimitsAsset int index oob ");
}
std::int64_t SaveValueLimitsAsset::checkLong(int index, std::int64_t value) const {
    return Check(longLimits, index, value, "long", "SaveValueLimitsAsset long index oob ");
}
float SaveValueLimitsAsset::checkFloat(int index, float value) const {
    return Check(floatLimits, index, value, "float", "SaveValueLimitsAsset float index oob ");
}
double SaveValueLimitsAsset::checkDouble(int index, double value) const {
    return Check(doubleLimits, index, value, "double", "SaveValueLimitsAsset double index oob ");
}

// Unlike the check methods, this reads the table without testing the index.
std::int32_t SaveValueLimitsAsset::getMaxInt(int index) const { return intLimits[static_cast<std::size_t>(index)].maxValue; }

std::shared_ptr<SaveValueLimitsAsset> SaveValueLimitsAsset::CreateDefault() {
    auto asset = std::make_shared<SaveValueLimitsAsset>();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // One entry per enum value below MAX, with slot 0 included so that slot numbers index the
    // table directly.
    asset->intLimits.assign(static_cast<std::size_t>(IntValues::MAX), {kMin, kMax, 0, ValueOverLimitAction::None});
    // Balances: a spend below zero or an add past a billion is clamped (and logged).
    const IntValueLimit balance{0, 1000000000, 0, ValueOverLimitAction::Clamp};
    // The loop covers all slots numbered between the two names, so an enum member inserted between
    // them becomes a balance as well.
    for (int i = static_cast<int>(IntValues::Resource_Wood); i <= static_cast<int>(IntValues::Mission_Energy); ++i)
        asset->intLimits[static_cast<std::size_t>(i)] = balance;
    for (int i = static_cast<int>(IntValues::Currency_TokenDoubleCoins);
         i <= static_cast<int>(IntValues::Currency_TokenPogoStick); ++i)
        asset->intLimits[static_cast<std::size_t>(i)] = balance;
    constexpr std::int64_t kMinL = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMaxL = std::numeric_limits<std::int64_t>::max();
    asset->longLimits.assign(static_cast<std::size_t>(LongValues::MAX), {kMinL, kMaxL, 0, ValueOverLimitAction::None});
    // Default entries have a range of 0 to 0 but the action None, so 2.5 falls outside the range
    // and is still stored as 2.5.
    asset->floatLimits.assign(static_cast<std::size_t>(FloatValues::MAX), {});
    asset->doubleLimits.assign(static_cast<std::size_t>(DoubleValues::MAX), {});
    return asset;
}

std::shared_ptr<SaveValueLimitsAsset> SaveValueLimitsAsset::FromJson(const nlohmann::json& json) {
    auto asset = std::make_shared<SaveValueLimitsAsset>();
    try {
        ReadTable(json, "intLimits", asset->intLimits);
        ReadTable(json, "longLimits", asset->longLimits);
        ReadTable(json, "floatLimits", asset->floatLimits);
        ReadTable(json, "doubleLimits", asset->doubleLimits);
    } catch (const nlohmann::json::exception& e) {
        // One malformed table discards the whole asset, including tables already read.
        Log::WriteError(std::string("SaveValueLimitsAsset is broken: ") + e.what());
        return nullptr;
    }
    return asset;
}

}  // namespace Varnel::UserDataHandling
