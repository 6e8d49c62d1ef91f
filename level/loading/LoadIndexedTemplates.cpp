/*
 * Keeps a window of numbered template loads full and stores the results in series order. Each
 * Update tops up the window, then collects at most the oldest load, and the job ends at the first
 * one without a usable template.
 */
#include "level/loading/LoadIndexedTemplates.h"

#include <algorithm>

#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/assets/TemplateAsset.h"

namespace Brivo {

// The window is at least 1; with 0, Update would read the front of an empty list.
LoadIndexedTemplates::LoadIndexedTemplates(std::int32_t countMaxQueue, std::string folder_, std::shared_ptr<TemplateArray> targetArray_)
    : folder(std::move(folder_)), targetArray(std::move(targetArray_)), countMaxQueue_(static_cast<std::size_t>(std::max(countMaxQueue, 1))) {
    ListOngoingLoads.reserve(countMaxQueue_);
    ListOngoingLoadIndexes.reserve(countMaxQueue_);
}

// Index 0 gives "01", 8 gives "09", 9 gives "10" and 99 gives "100".
std::string LoadIndexedTemplates::KeyOf(std::int32_t n) const {
    const std::string number = std::to_string(n + 1);
    return folder + (number.size() < 2 ? "0" + number : number);
}

LoadIndexedTemplates::UPDATE_STATUS LoadIndexedTemplates::Update(Varnel::JobQueue&) {
    while (ListOngoingLoads.size() < countMaxQueue_) {
        const std::int32_t n = Index++;
        ListOngoingLoadIndexes.push_back(n);
        ListOngoingLoads.push_back(RunContext::Current().Resources().LoadBundleAssetAsync<engine::TemplateAsset>(KeyOf(n), ".prefab", 0, 1, false));
    }
    // Only the oldest load is asked, even if a later one is ready, so the first gap is found in
    // order.
    if (!ListOngoingLoads.front()->isDone()) return UPDATE_STATUS::AsyncLoad;

    // This copy keeps the loader alive once it is erased from the list.
    const auto oldest = ListOngoingLoads.front();
    const std::int32_t n = ListOngoingLoadIndexes.front();
    ListOngoingLoads.erase(ListOngoingLoads.begin());
    ListOngoingLoadIndexes.erase(ListOngoingLoadIndexes.begin());
    auto loaded = oldest->AssetAs<engine::TemplateAsset>();
    if (!loaded || !loaded->root()) {
        // The first missing number ends the series; the loads still in flight are not looked at.
        ListOngoingLoads.clear();
        ListOngoingLoadIndexes.clear();
        return UPDATE_STATUS::Done;
    }
    // Without a target array the series still runs to its end, storing nothing.
    if (targetArray) targetArray->Set(n, std::move(loaded));
    return UPDATE_STATUS::CallAgain;
}

}  // namespace Brivo
