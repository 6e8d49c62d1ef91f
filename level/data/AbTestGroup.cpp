#include "level/data/AbTestGroup.h"

#include <nlohmann/json.hpp>

namespace Brivo {

std::int32_t AbTestGroup::BucketOf(std::uint64_t userId) { return static_cast<std::int32_t>(userId % 100u); }

std::int32_t AbTestGroup::PickGroupIndex(const std::vector<std::shared_ptr<AbTestGroup>>& groups, std::int32_t bucket) {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!groups[i]) continue;
        sum += groups[i]->percentageOfUsers;
        if (sum > bucket) return static_cast<std::int32_t>(i);
    }
    return -1;
}

void from_json(const nlohmann::json& j, std::shared_ptr<AbTestGroup>& group) {
    if (j.is_null()) {
        group.reset();
        return;
    }
    group = std::make_shared<AbTestGroup>();
}

void to_json(nlohmann::json& j, const std::shared_ptr<AbTestGroup>& group) { j = group ? nlohmann::json::object() : nlohmann::json(); }

}  // namespace Brivo
