/*
 * Queues asynchronous asset loads and limits how many run at once by their summed cost. A loader's
 * `started` goes from 0 (waiting) to 1 (running) to 2 (finished). LateUpdate starts waiting
 * loaders and checks running ones for timeouts; Update notices completed handles, finishes their
 * loaders and gives their cost back to countOngoing. Quick loads bypass the list and finish
 * through a completion callback instead.
 */
#include "app/resources/AsyncLoadQueue.h"

#include <cmath>

#include "core/utils/InvariantNumber.h"

#include "app/loading/LoadingScreenBase.h"
#include "core/logging/Log.h"
#include "app/root/MainBase.h"

namespace Varnel {
namespace {

std::string ProgressText(const AsyncABLoader& loader) {
    if (!loader.asyncOperationHandle.valid()) return "NaN";
    const float p = loader.asyncOperationHandle.progress();
    if (std::isnan(p)) return "NaN";
    return RunnerText::ShortestText(p);
}

}  // namespace

AsyncLoadQueue::AsyncLoadQueue(std::string bundleNameArg) : bundleName(std::move(bundleNameArg)) {
    listLoads.reserve(static_cast<std::size_t>(maxSimultaneous));
    asyncLoadCache.reserve(25);
}

// A cached loader is returned as it is, even if already finished, and the cost and quickLoad of
// the new request are then ignored. Quick loads never enter listLoads, so they are neither counted
// in countOngoing nor checked for timeouts.
std::shared_ptr<AsyncABLoader> AsyncLoadQueue::GetAsyncLoad(const std::string& path, std::uint8_t cost,
                                                            bool allowCache, bool quickLoad) {
    AsyncABLoader::DictKey key{AsyncABLoader::TextHash(path), path};
    if (auto it = asyncLoadCache.find(key); it != asyncLoadCache.end()) return it->second;
    auto loader = std::make_shared<AsyncABLoader>(path, cost);
    if (quickLoad) {
        loader->Start();
        if (!loader->asyncOperationHandle.valid()) {
            Finish(*loader, nullptr);  // its start threw: nothing will ever complete it
        } else {
            // The requester follows the engine load itself; the loader finishes with it too, so a
            // later request that gets it from the cache can poll isDone.
            std::weak_ptr<AsyncABLoader> weak = loader;
            loader->asyncOperationHandle.OnCompleted([weak](const engine::AssetHandle& handle) {
                auto l = weak.lock();
                if (!l || l->isDone() || !(l->asyncOperationHandle == handle)) return;
                Finish(*l, handle.status() == engine::AsyncStatus::Succeeded ? handle.result() : nullptr);
            });
        }
    } else {
        listLoads.push_back(loader);
    }
    // A false allowCache only prevents storing: the lookup above still returns a loader cached by
    // an earlier request.
    if (allowCache) asyncLoadCache.emplace(std::move(key), loader);
    return loader;
}

// The flag is set only when a screen was really told, and Finish reports the end only for flagged
// loaders, so the screen's stuck count stays paired.
void AsyncLoadQueue::TellStuck(AsyncABLoader& loader) {
    LoadingScreenBase* screen = LoadingScreenBase::_instance.Get();
    if (!screen || loader.toldStuck_) return;
    loader.toldStuck_ = true;
    screen->AsyncLoadStuck(loader);
}

void AsyncLoadQueue::Finish(AsyncABLoader& loader, std::shared_ptr<engine::Asset> result) {
    loader.started = 2;
    // Until now frameDone held the milliseconds waited; from here on it is the frame in which the
    // loader finished.
    loader.frameDone = Log::FrameCount.load();
    loader.asset = std::move(result);
    if (loader.toldStuck_) {
        loader.toldStuck_ = false;
        if (LoadingScreenBase* screen = LoadingScreenBase::_instance.Get()) screen->StuckAsyncLoadFinished(loader);
    }
}

void AsyncLoadQueue::Update() {
    bool allFinished = true;
    for (const auto& entry : listLoads) {
        AsyncABLoader& loader = *entry;
        if (loader.started == 0) {
            allFinished = false;
        } else if (loader.started == 1) {
            const engine::AssetHandle& handle = loader.asyncOperationHandle;
            if (handle.valid() && !handle.isDone()) {
                allFinished = false;
                continue;
            }
            // Complete, or without a handle that could ever complete (a start that threw, a release).
            countOngoing -= loader.cost;
            Finish(loader, handle.valid() && handle.status() == engine::AsyncStatus::Succeeded ? handle.result() : nullptr);
        }
    }
    // Finished loaders stay in the list until none is waiting or running, and then the whole batch
    // is cleared at once.
    if (allFinished) {
        listLoads.clear();
        countOngoing = 0;
    }
}

void AsyncLoadQueue::LateUpdate() {
    const auto n = static_cast<std::int64_t>(listLoads.size());
    // Nothing can be started in this case, but running loaders still age towards their timeout. An
    // empty queue also leaves here, since 0 >= 0.
    if (countOngoing >= n || countOngoing >= maxSimultaneous) {
        for (const auto& entry : listLoads)
            if (entry->started == 1) countOngoing -= CheckAsyncLoadTimeout(*entry, kStuckMillis);
        return;
    }
    std::int32_t startedThisFrame = 0;
    for (std::size_t i = 0; i < listLoads.size(); ++i) {
        AsyncABLoader& loader = *listLoads[i];
        if (loader.started == 1) {
            countOngoing -= CheckAsyncLoadTimeout(loader, kStuckMillis);
        } else if (loader.started == 0) {
            loader.started = 1;
            loader.Start();
            // The cost is added even if the start left no valid handle; the next Update finishes
            // such a loader and subtracts it again.
            countOngoing += loader.cost;
            // The limit is tested after the cost is added, so the last load started may exceed it:
            // were the limit 10 with 9 in use, a load of cost 5 would still start and bring the
            // total to 14.
            if (countOngoing >= maxSimultaneous) break;
            startedThisFrame += loader.cost;
            if (startedThisFrame >= maxPerFrame) break;
        }
    }
}

// Returns the cost the caller must take off countOngoing: the loader's cost if it was timed out
// here, otherwise 0. A timed-out loader is already at `started` 2, so Update does not subtract its
// cost a second time.
std::uint8_t AsyncLoadQueue::CheckAsyncLoadTimeout(AsyncABLoader& loader, std::int32_t maxAllowedLoadTimeMillis) {
    if (loader.frameDone == AsyncABLoader::kGaveUp) return 0;
    // Summed in 64 bits: a waiting time near the limit plus a frame must not wrap.
    const std::int64_t waited = std::int64_t{loader.frameDone} + MainBase::unscaledDeltaTimeMillis;
    // Capped one below kGaveUp, so that a long wait is never mistaken for the mark of a loader
    // that has given up.
    loader.frameDone = static_cast<std::int32_t>(std::min<std::int64_t>(waited, AsyncABLoader::kGaveUp - 1));
    if (waited < maxAllowedLoadTimeMillis) return 0;

    if (loader.canTimeout) {
        Log::WriteError("AsyncLoad timeout " + loader.path + " progress " + ProgressText(loader));
        loader.asyncOperationHandle.Release();
        loader.asyncOperationHandle = engine::AssetHandle();
        Finish(loader, nullptr);
        return loader.cost;
    }
    Log::WriteError("AsyncLoad stuck " + loader.path + " progress " + ProgressText(loader) + " retry " +
                    std::to_string(loader.retryCount));
    // With retryCount 0 and then 1 the load is started again, each time with a fresh waiting
    // period; at 2 it gives up. A load that keeps its handle is thus started at most three times,
    // and the screen is told only at the first stuck report.
    if (loader.retryCount <= 1 && loader.asyncOperationHandle.valid()) {
        // The old handle is left alone: the engine completes it unobserved.
        loader.Start();
        loader.frameDone = 0;
        if (loader.retryCount == 0) TellStuck(loader);
        ++loader.retryCount;
    } else {
        // This ends only the timeout checks: the loader remains at `started` 1, so Update still
        // finishes it if its handle completes later.
        loader.frameDone = AsyncABLoader::kGaveUp;
        if (loader.retryCount == 0) TellStuck(loader);
    }
    return 0;
}

}  // namespace Varnel
