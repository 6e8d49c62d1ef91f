// A/B groups of the tuning: choosing the list, the run-time copy a group is applied to, and keeping
// each group's missions asset as JSON text while the tuning is serialised.
#include <algorithm>

#include "core/logging/Log.h"
#include "engine/core/Log.h"
#include "playerdata/tables/AbTestGroup.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionsAsset.h"

namespace Brivo {

namespace {

using Varnel::Log;
using GroupList = std::vector<std::shared_ptr<AbTestGroup>>;

std::string Number(std::int64_t v) { return std::to_string(v); }

// Visits the generic list, then Android, then iOS, skipping null groups. When f returns false the
// whole walk ends, not just the current list. PreSerialize and PostSerialize pair groups with
// assets by position alone, so both rely on this order and on the same groups being present.
template <class F>
void ForEachGroup(GeneralConfigsAsset& c, F&& f) {
    for (GroupList* list : {&c.AbTestGroups, &c.AbTestGroupsAndroid, &c.AbTestGroupsIos})
        for (const std::shared_ptr<AbTestGroup>& group : *list)
            if (group && !f(*group)) return;
}

// Characters, not bytes: a multi-byte character counts once.
std::size_t Utf8Length(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char ch) {
        // UTF-8 continuation bytes look like 10xxxxxx and are left out: the two bytes C3 A9 count
        // as one character, because only C3 passes the test.
        return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    }));
}

}  // namespace

const GroupList& GeneralConfigsAsset::GetAbTestGroups() const {
    return AbTestGroupsAndroid.empty() ? AbTestGroups : AbTestGroupsAndroid;
}

std::shared_ptr<GeneralConfigsAsset> GeneralConfigsAsset::MakeRuntimeCopy() const {
    auto copy = CloneAs<GeneralConfigsAsset>();
    if (!copy) {
        Log::WriteError("GeneralConfigsAsset " + name() + ": no run-time copy, the type is not registered");
        return nullptr;
    }
    copy->RuntimeVersion = true;
    // A flag carried over from the source would make the new copy look as if a group had already
    // been applied.
    copy->AbTestApplied = false;
    return copy;
}

std::vector<std::shared_ptr<MissionsAsset>> GeneralConfigsAsset::PreSerialize() {
    std::vector<std::shared_ptr<MissionsAsset>> taken;
    ForEachGroup(*this, [&taken](AbTestGroup& group) {
        // Pushed for every group visited, even when the pointer is null or the group keeps its
        // asset in place. Skipping one would shift all later assets to the wrong group in
        // PostSerialize.
        taken.push_back(group.missionsAsset);
        if (!group.missionAssetNoInPlaceSerialize) {
            group.missionAssetBytes.clear();
            if (group.missionsAsset) {
                const std::string text = group.missionsAsset->SerializeJson(false);
                group.missionAssetBytes.assign(text.begin(), text.end());
            }
            // From here until PostSerialize the group holds only the text, so its missions must
            // not be read in between.
            group.missionsAsset.reset();
        }
        return true;
    });
    return taken;
}

void GeneralConfigsAsset::PostSerialize(const std::vector<std::shared_ptr<MissionsAsset>>& list) {
    std::size_t p = 0;
    ForEachGroup(*this, [&](AbTestGroup& group) {
        // A list shorter than the number of groups stops the walk; groups already reached keep
        // their restored assets and the rest stay as they were.
        if (p >= list.size()) {
            engine::Log::Error("invalid modifications given. Count " + Number(static_cast<std::int64_t>(list.size())));
            return false;
        }
        group.missionsAsset = list[p++];
        group.missionAssetBytes.clear();
        return true;
    });
}

void GeneralConfigsAsset::PostDeserialize(std::any) {
    ForEachGroup(*this, [](AbTestGroup& group) {
        // No text means nothing was embedded, so whatever asset the group already has is left
        // alone.
        if (group.missionAssetBytes.empty()) return true;
        const std::string text(group.missionAssetBytes.begin(), group.missionAssetBytes.end());
        auto missions = std::make_shared<MissionsAsset>();
        std::string error;
        if (!missions->FromJsonText(text, &error)) {
            Log::WriteError("Json parse failed. Length " + Number(static_cast<std::int64_t>(Utf8Length(text))) +
                            " error " + error + " json " + text);
            // A failed parse leaves the group with a null missions asset rather than a half-filled
            // one, and its text is dropped as well.
            missions.reset();
        }
        group.missionsAsset = std::move(missions);
        group.missionAssetBytes.clear();
        return true;
    });
}

}  // namespace Brivo
