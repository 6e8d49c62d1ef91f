#pragma once
// One asynchronous load of an authored asset by key, handed out by the load queue and polled by its
// requester: isDone, then asset (or transform for an object template). Loaders are shared: the
// queue's cache hands the same one to every request for the key.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetHandle.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace Varnel {

class AsyncABLoader {
public:
    // The cache key.
    struct DictKey {
        std::int32_t hash = 0;
        std::string path;
    };
    // Equality and hash of cache keys (both in one, as the cache's map wants them).
    struct Comparer {
        bool operator()(const DictKey& a, const DictKey& b) const {
            return a.hash == b.hash && a.path.size() == b.path.size() && a.path == b.path;
        }
        std::size_t operator()(const DictKey& key) const { return static_cast<std::uint32_t>(key.hash); }
    };
    // The text hash of a key (stable across runs).
    static std::int32_t TextHash(std::string_view text);

    // Starts the engine's load of a key; tests replace it to make a start fail.
    using Starter = std::function<engine::AssetHandle(const std::string& key)>;
    static Starter startLoad;

    AsyncABLoader(std::string path, std::uint8_t cost);

    std::string path;
    engine::AssetHandle asyncOperationHandle;  // empty until started
    std::shared_ptr<engine::Asset> asset;      // null while queued or running and after a failure
    // The kind the requester expects; set by the typed entry points, read by transform.
    std::type_index typeOverride = typeid(void);
    std::uint8_t started = 0;  // 0 queued, 1 running, 2 finished
    std::uint8_t cost = 1;
    std::uint8_t canTimeout = 0;
    std::uint8_t retryCount = 0;
    // Running: milliseconds waited so far. Finished: the frame the queue saw it finish.
    // kGaveUp once the queue has stopped checking it.
    std::int32_t frameDone = 0;
    static constexpr std::int32_t kGaveUp = 2147483647;

    bool isDone() const { return started > 1; }
    std::uint8_t Cost() const { return cost; }
    // The root of the loaded object template; null when nothing is loaded. Another kind of asset is
    // a usage error: reported, and null.
    engine::Transform* transform() const;
    // The loaded image as a sprite (an image loads as a texture); null when nothing is loaded.
    std::shared_ptr<engine::Sprite> sprite() const;
    template <class T>
    std::shared_ptr<T> AssetAs() const {
        return std::dynamic_pointer_cast<T>(asset);
    }

    // Begins the engine's asynchronous load of `path`. A start that throws is reported and leaves
    // the handle empty: such a load can never complete.
    void Start();

private:
    friend class AsyncLoadQueue;
    bool toldStuck_ = false;  // the loading screen counts this load as stuck
};

}  // namespace Varnel
