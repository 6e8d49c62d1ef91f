/*
 * Keeps one shared list of handles to enabled raycasters, in the order they were enabled, and
 * answers those that are active.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Ref<BaseRaycaster>>& Enabled() {
    static std::vector<Ref<BaseRaycaster>> list;
    return list;
}
}  // namespace

std::vector<BaseRaycaster*> BaseRaycaster::ActiveRaycasters() {
    std::vector<BaseRaycaster*> out;
    for (const auto& r : Enabled())
        if (BaseRaycaster* b = r.Get(); b && b->IsActive()) out.push_back(b);
    return out;
}

void BaseRaycaster::OnEnable() {
    auto& list = Enabled();
    // Removing its own entry first keeps a raycaster listed once, at the end; dead handles are
    // dropped too.
    std::erase_if(list, [this](const Ref<BaseRaycaster>& r) { return !r || r.Get() == this; });
    list.emplace_back(this);
}

void BaseRaycaster::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<BaseRaycaster>& r) { return !r || r.Get() == this; });
}

}  // namespace engine
