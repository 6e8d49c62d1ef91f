#pragma once
// The slot bookkeeping both template loaders share: one template and one load per slot, and the
// loads in flight by key so that every slot needing the same asset shares one load. Dictionary is
// the small dictionary of the loader's key width.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/collections/ThreadKept.h"
#include "core/logging/Log.h"
#include "core/resources/AsyncABLoader.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/assets/TemplateAsset.h"

namespace Brivo {

template <class Dictionary>
class MultiTemplateSlots {
public:
    using Template = std::shared_ptr<engine::TemplateAsset>;

    std::vector<Template> templates;
    std::vector<std::shared_ptr<Varnel::AsyncABLoader>> resourceRequests;
    Dictionary ongoingLoads;

    // As made anew with `count` slots, in the storage the lists already have; 0 lets go of every
    // template and load.
    void Reset(std::int32_t count) {
        const auto n = static_cast<std::size_t>(std::max(count, 0));
        templates.assign(n, nullptr);
        resourceRequests.assign(n, nullptr);
        ongoingLoads.Reset(count);
    }

protected:
    // owner: the loader's name in the error of a slot out of range.
    MultiTemplateSlots(std::int32_t count, const char* owner)
        : templates(static_cast<std::size_t>(std::max(count, 0))),
          resourceRequests(static_cast<std::size_t>(std::max(count, 0))),
          ongoingLoads(count),
          owner_(owner) {}

    bool ValidSlot(std::int32_t index) const {
        if (index >= 0 && static_cast<std::size_t>(index) < templates.size()) return true;
        Varnel::Log::WriteError(std::string(owner_) + " slot " + std::to_string(index) + " outside 0.." +
                                std::to_string(templates.size()));
        return false;
    }

    // Points the slot at the key's load in flight, or starts it.
    template <class Key>
    void Request(std::int32_t index, Key key, const std::string& path) {
        const auto at = static_cast<std::size_t>(index);
        if (auto ongoing = ongoingLoads.Get(key)) {
            resourceRequests[at] = std::move(ongoing);
            return;
        }
        auto load = RunContext::Current().Resources().LoadBundleAssetAsync<engine::TemplateAsset>(path, ".prefab", 0, 1, false);
        resourceRequests[at] = load;
        ongoingLoads.Add(key, std::move(load));
    }

    // Takes the slot's finished load; true only for the first slot of its key, which writes the cache.
    template <class Key>
    bool Collect(std::int32_t index, Key key) {
        const auto at = static_cast<std::size_t>(index);
        const auto& request = resourceRequests[at];
        // A slot the cache supplied has nothing to collect.
        if (!request) return false;
        templates[at] = request->AssetAs<engine::TemplateAsset>();
        return ongoingLoads.Remove(key, -1) >= 0;
    }

private:
    const char* owner_;
};

// The loaders of finished jobs, kept with their storage for the next block built anew (at most
// kKept a thread, Collections::ThreadKept).
template <class Loader>
class KeptLoaders {
public:
    static constexpr std::size_t kKept = 4;

    // Puts a loader of `count` slots into `slot`: a kept one when there is one.
    static void Take(std::optional<Loader>& slot, std::int32_t count) {
        std::optional<Loader> kept = Kept::Take();
        if (!kept) {
            slot.emplace(count);
            return;
        }
        slot.emplace(std::move(*kept));
        slot->Reset(count);
    }
    // Takes the loader out of `slot` (letting go of its templates and loads) and keeps it.
    static void Give(std::optional<Loader>& slot) {
        if (!slot) return;
        slot->Reset(0);
        Kept::Give(std::move(*slot));
        slot.reset();
    }

private:
    using Kept = Varnel::Collections::ThreadKept<Loader, kKept>;
};

}  // namespace Brivo
