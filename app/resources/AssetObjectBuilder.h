#pragma once
// Loads one asset by key, turns it into a result once, and hands that one result to every caller
// that asked for it: callers before completion are answered in the order they asked, callers after
// it at once. Empty -> loading (one load whatever the number of callers) -> built; Release returns
// it to empty and a later LoadAsync loads again.
// A failed load (missing key, wrong kind) is logged with the key and the reason; nothing is built,
// the waiting callers are dropped without a call, and the next LoadAsync tries again.
// Main thread only; completion comes in the loop's completion phase.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/logging/Log.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetStore.h"

namespace Brivo {

template <class TLoadObject, class TResultObject>
class AssetObjectBuilder {
public:
    using Complete = std::function<void(const TResultObject&)>;
    using Build = std::function<TResultObject(const std::shared_ptr<TLoadObject>&)>;

    AssetObjectBuilder(std::string assetPath, Build buildFunc)
        : assetPath_(std::move(assetPath)), buildFunc_(std::move(buildFunc)) {}
    ~AssetObjectBuilder() { Release(); }
    // The pending load's completion refers to this object.
    AssetObjectBuilder(const AssetObjectBuilder&) = delete;
    AssetObjectBuilder& operator=(const AssetObjectBuilder&) = delete;

    const engine::AssetHandle& Loader() const { return loader_; }
    const std::optional<TResultObject>& Result() const { return result_; }
    const std::string& AssetPath() const { return assetPath_; }
    const std::vector<Complete>& CacheCompletes() const { return cacheCompletes_; }
    const Build& BuildFunc() const { return buildFunc_; }
    bool IsLoadedDone() const { return result_.has_value(); }

    void LoadAsync(Complete complete) {
        if (result_) {
            if (complete) complete(*result_);
            return;
        }
        cacheCompletes_.push_back(std::move(complete));
        if (loader_.valid()) return;
        loader_ = engine::AssetStore::LoadAsync<TLoadObject>(assetPath_);
        const engine::AssetHandle started = loader_;
        loader_.OnCompleted([this, started](const engine::AssetHandle& handle) {
            // A completion of a load released meanwhile belongs to nobody.
            if (!(started == loader_)) return;
            OnComplete(handle);
        });
    }

    void Release() {
        cacheCompletes_.clear();
        result_.reset();
        loader_.Release();
        loader_ = engine::AssetHandle();
    }

private:
    void OnComplete(const engine::AssetHandle& handle) {
        std::shared_ptr<TLoadObject> loaded = handle.template Result<TLoadObject>();
        if (!loaded) {
            const std::string reason = handle.error().empty() ? std::string("not of the expected kind") : handle.error();
            Varnel::Log::WriteError("AssetObjectBuilder load failed '" + assetPath_ + "': " + reason);
            cacheCompletes_.clear();
            loader_.Release();
            loader_ = engine::AssetHandle();
            return;
        }
        result_ = buildFunc_ ? buildFunc_(loaded) : TResultObject{};
        // An action may ask again or release the builder: it works on a copy of the list.
        std::vector<Complete> completes;
        completes.swap(cacheCompletes_);
        const TResultObject result = *result_;
        for (const Complete& complete : completes)
            if (complete) complete(result);
    }

    engine::AssetHandle loader_;
    std::optional<TResultObject> result_;
    std::string assetPath_;
    std::vector<Complete> cacheCompletes_;
    Build buildFunc_;
};

}  // namespace Brivo
