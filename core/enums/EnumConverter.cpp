/*
 * Both public conversions go through one template that turns the value into its name and looks
 * that name up in the target's table.
 */
#include "core/enums/EnumConverter.h"

#include <string>

#include "core/logging/Log.h"

namespace Brivo::Enums {

namespace {

template <class To, class From>
To ConvertByName(From value, const char* fromName, const char* toName) {
    const std::string_view name = NameOf(value);
    // A number without a member has an empty name, which TryParse refuses, so it too ends in the
    // error line, with '' as the name.
    if (auto found = TryParse<To>(name)) return *found;
    Varnel::Log::WriteError(std::string(fromName) + " value '" + std::string(name) + "' is not defined in " + toName +
                            ".");
    return static_cast<To>(0);
}

}  // namespace

CollectableLaneObjectType EnumConverter::ConvertLaneObjectTypeToCollectableLaneObjectType(
    LaneObjectType laneObjectType) {
    return ConvertByName<CollectableLaneObjectType>(laneObjectType, "LaneObjectType", "CollectableLaneObjectType");
}

LaneObjectType EnumConverter::ConvertCollectableLaneObjectTypeToLaneObjectType(
    CollectableLaneObjectType collectableLaneObjectType) {
    return ConvertByName<LaneObjectType>(collectableLaneObjectType, "CollectableLaneObjectType", "LaneObjectType");
}

}  // namespace Brivo::Enums
