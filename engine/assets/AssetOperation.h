#pragma once
// One asynchronous load, shared by the copies of its AssetHandle. Internal to the asset store.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetHandle.h"

namespace engine::detail {

struct ReadJob;

class AssetOperation final : public AsyncOperation {
public:
    bool isDone() const override {
        return released || status == AsyncStatus::Succeeded || status == AsyncStatus::Failed;
    }
    float progress() const override;

    std::string key;
    AssetType asked;
    std::shared_ptr<ReadJob> job;    // the read it waits for; null when served from the cache or refused
    std::shared_ptr<Asset> ready;    // served from the cache
    std::string refusal;             // refused before any disk access
    std::int64_t requestPhase = 0;   // completion phases run when it was asked for
    std::int64_t duePhase = 0;       // the first completion phase it may complete in
    AsyncStatus status = AsyncStatus::Running;
    bool released = false;
    std::shared_ptr<Asset> result;
    std::string error;
    std::vector<std::function<void(const AssetHandle&)>> callbacks;
};

// A callback added to a finished load: it runs at the next completion phase.
void QueueLateCallback(std::shared_ptr<AssetOperation> op, std::function<void(const AssetHandle&)> callback);

}  // namespace engine::detail
