#pragma once
// The one budgeted queue of asynchronous asset loads. Requests are queued and started at the end of
// a frame (LateUpdate) within two cost limits: maxSimultaneous running at once, maxPerFrame started
// per frame. Finished loads are collected at the start of the next frame (Update). Loaders are
// cached by key, so repeated requests share one load.
//
// A running load counts its waiting time; every 5000 ms of it without completing it is reported
// stuck: the first two reports restart it, the third stops the checks (it may still complete).
// The loading screen shows its stuck message from the first report of a load until that load
// finishes. A load that can never complete (its start threw, or its handle was released) is finished
// as failed at once; a quick load finishes when its engine load completes.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/resources/AsyncABLoader.h"

namespace Varnel {

class AsyncLoadQueue {
public:
    explicit AsyncLoadQueue(std::string bundleName);

    static constexpr std::int32_t kStuckMillis = 5000;

    std::int32_t maxSimultaneous = 15;
    std::int32_t maxPerFrame = 5;
    // The summed cost of the loads counted as running.
    std::int32_t countOngoing = 0;
    // Queued, running and finished loads in request order; emptied as a whole once all finished.
    std::vector<std::shared_ptr<AsyncABLoader>> listLoads;
    std::string bundleName;
    std::unordered_map<AsyncABLoader::DictKey, std::shared_ptr<AsyncABLoader>, AsyncABLoader::Comparer,
                       AsyncABLoader::Comparer>
        asyncLoadCache;

    // The cached loader of `path` whatever its state (cost and quickLoad are then ignored; the cache
    // is asked also without allowCache), else a new one: queued, or with quickLoad started at once
    // outside the limits.
    std::shared_ptr<AsyncABLoader> GetAsyncLoad(const std::string& path, std::uint8_t cost, bool allowCache,
                                                bool quickLoad);
    // Start of frame: collects finished loads.
    void Update();
    // End of frame: starts queued loads within the limits, checks running ones for being stuck.
    void LateUpdate();
    // Adds this frame's waiting time; the cost to take off countOngoing (0 unless abandoned).
    std::uint8_t CheckAsyncLoadTimeout(AsyncABLoader& asyncAbLoader, std::int32_t maxAllowedLoadTimeMillis);
    // Forgets every cached loader; loaders handed out stay valid.
    void ClearCache() { asyncLoadCache.clear(); }

private:
    // Marks the loader finished with `result` and takes it off the loading screen's stuck count.
    static void Finish(AsyncABLoader& loader, std::shared_ptr<engine::Asset> result);
    static void TellStuck(AsyncABLoader& loader);
};

}  // namespace Varnel
