#pragma once
// The assets module: everything authored is read by key from the content folder.
// - Keys are paths below the folder, checked before any disk access (AssetKey.h).
// - Load completes in the call; LoadAsync reads on a worker thread and completes in the loop's
//   Completions phase, never inside the call. A missing key fails (status Failed, no result, the
//   error in the handle), it never throws. Broken content fails the same way, with the file named
//   in the error and in the log.
// - Deterministic mode (headless runs): an asynchronous load completes exactly `frames` frames
//   after the frame that asked, whatever the worker's speed; progress moves in equal steps.
// - The loader is chosen by extension (".asset" data assets, ".prefab" templates, ".scene" scenes,
//   anything else raw text); asking for a TextAsset reads any file raw. One instance per key and
//   loader is kept until UnloadUnusedAssets finds nothing else holding it.
// - Built-in resources are names the game maps to keys, or assets a module makes in memory (the
//   generated meshes); they stay cached. The key "builtin:" + name loads one wherever a key is
//   taken (component and data-asset fields, Load, LoadAsync); the name is checked like a key.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetKey.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

class AssetLoader;

class AssetStore {
public:
    // The content folder. Until set, $BRIVO_CONTENT_DIR is used.
    static void SetContentRoot(std::string folder);
    static std::string contentRoot();
    // > 0: asynchronous loads complete exactly this many frames after being asked for; 0: as soon
    // as the worker is done (at the earliest in the next frame).
    static void SetDeterministicFrames(int frames);
    static int deterministicFrames();

    static bool Exists(std::string_view key);
    // Every file below `folder` ("" = all), as keys, sorted; hidden files left out.
    static std::vector<std::string> ListKeys(std::string_view folder = {});

    // Synchronous loads: the asset, or null with the reason in `error`.
    static std::shared_ptr<Asset> Load(const std::string& key, std::string* error = nullptr) {
        return LoadAs(key, AssetType{}, error);
    }
    template <class T>
    static std::shared_ptr<T> Load(const std::string& key, std::string* error = nullptr) {
        return std::static_pointer_cast<T>(LoadAs(key, AssetType::Of<T>(), error));
    }
    static std::shared_ptr<Asset> LoadAs(const std::string& key, const AssetType& type, std::string* error = nullptr);

    // Asynchronous loads; every call gets its own handle.
    static AssetHandle LoadAsync(const std::string& key) { return LoadAsyncAs(key, AssetType{}); }
    template <class T>
    static AssetHandle LoadAsync(const std::string& key) {
        return LoadAsyncAs(key, AssetType::Of<T>());
    }
    static AssetHandle LoadAsyncAs(const std::string& key, const AssetType& type);

    // Starts reading and decoding a file on a worker, as LoadAsync does, without asking for it: for
    // one the game will ask for soon whose reading takes long (a deterministic run's frame waits for
    // a load due on it). A LoadAsync of the key asked for later takes the read over; what it
    // completes with and on which frame are the same as without. Nothing for a key cached or being
    // read, a built-in made in memory ("builtin:" + name is taken like a key) or a bad key. The
    // decoded file is held until a load takes it, a synchronous load caches the key, or Reset.
    static void Prefetch(const std::string& key) { PrefetchAs(key, AssetType{}); }
    template <class T>
    static void Prefetch(const std::string& key) {
        PrefetchAs(key, AssetType::Of<T>());
    }
    static void PrefetchAs(const std::string& key, const AssetType& type);

    // Built-in resources: the game maps names ("TableTool/allInOne") to content keys.
    static bool RegisterBuiltin(std::string name, std::string key);
    // A built-in made by `make` on first use ("Mesh/Box"). False for a name that fails the key check.
    static bool RegisterBuiltin(std::string name, std::function<std::shared_ptr<Asset>()> make);
    static constexpr std::string_view kBuiltinKeyPrefix = "builtin:";
    static std::shared_ptr<Asset> LoadBuiltin(const std::string& name, std::string* error = nullptr) {
        return LoadBuiltinAs(name, AssetType{}, error);
    }
    template <class T>
    static std::shared_ptr<T> LoadBuiltin(const std::string& name, std::string* error = nullptr) {
        return std::static_pointer_cast<T>(LoadBuiltinAs(name, AssetType::Of<T>(), error));
    }
    static std::shared_ptr<Asset> LoadBuiltinAs(const std::string& name, const AssetType& type, std::string* error = nullptr);
    static AssetHandle LoadBuiltinAsync(const std::string& name) { return LoadBuiltinAsyncAs(name, AssetType{}); }
    template <class T>
    static AssetHandle LoadBuiltinAsync(const std::string& name) {
        return LoadBuiltinAsyncAs(name, AssetType::Of<T>());
    }
    static AssetHandle LoadBuiltinAsyncAs(const std::string& name, const AssetType& type);

    // A loader for files ending in `extension` (".png"); replaces an earlier one.
    static void RegisterLoader(std::string extension, std::shared_ptr<const AssetLoader> loader);

    // Drops every cached asset nothing else holds (handles count as holders), at the next
    // completion phase; the operation is done then. Built-in resources stay.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    // Forgets the cached instances of a key now; holders keep theirs, the next load reads the file.
    static void Evict(const std::string& key);
    static bool IsCached(const std::string& key);

    // Back to the start state: worker stopped, caches, loads in flight, built-ins and settings
    // cleared (loads in flight fail), default loaders.
    static void Reset();
};

}  // namespace engine
