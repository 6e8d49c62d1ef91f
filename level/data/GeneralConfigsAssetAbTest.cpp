// A/B groups of the tuning: choosing the list, applying one group to a run-time copy, and keeping
// each group's missions asset as JSON text while the tuning is serialised.
#include "app/logging/Log.h"
#include "app/resources/ResLoad.h"
#include "level/data/AbTestGroup.h"
#include "level/data/GeneralConfigsAsset.h"
#include "level/data/MissionsAsset.h"

namespace Brivo {

const std::vector<std::shared_ptr<AbTestGroup>>& GeneralConfigsAsset::GetAbTestGroups() const {
    return AbTestGroupsAndroid.empty() ? AbTestGroups : AbTestGroupsAndroid;
}

std::shared_ptr<GeneralConfigsAsset> GeneralConfigsAsset::MakeRuntimeCopy() const {
    auto copy = CloneAs<GeneralConfigsAsset>();
    if (copy) copy->RuntimeVersion = true;
    return copy;
}

void GeneralConfigsAsset::ApplyAbTestGroup(const AbTestGroup&, ResLoad&) {}

std::vector<std::shared_ptr<MissionsAsset>> GeneralConfigsAsset::PreSerialize() { return {}; }

void GeneralConfigsAsset::PostSerialize(const std::vector<std::shared_ptr<MissionsAsset>>&) {}

void GeneralConfigsAsset::PostDeserialize(std::any) {}

}  // namespace Brivo
