#pragma once
// The runner framework's loading front, a component of the "Init" scene that lives as long as the
// app; the game's asset registry ResLoad is its one subclass. It holds the authored data assets the
// whole runner reads, owns the resource job queue and gives the program its loading operations:
// synchronous loads by key, the entry points of the asynchronous load queue and scene loading by
// name. Its per-frame step (FirstUpdate, called by the application root) collects finished loads
// and runs 5 ms of resource jobs; its late step (LastLateUpdate, called at the very end of the
// frame's late steps) starts queued loads.
//
// Keys are folder path + name + extension; which index of the old bundle lists a load names
// (resourcesIndex) never changes the key. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "core/resources/AsyncABLoader.h"
#include "app/resources/ShaderWarmup.h"
#include "engine/assets/Asset.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine
namespace Varnel::UserDataHandling {
class SaveValueLimitsAsset;
}
namespace Brivo {
class GlobalTypeInfoAsset;
class GeneralConfigsAsset;
}  // namespace Brivo
namespace Brivo::Enums {
enum class GLOBALTYPE : std::int16_t;
}

namespace Varnel {

class AsyncLoadQueue;
class JobQueue;

class ResLoadBase : public engine::Component {
public:
    ResLoadBase();
    ~ResLoadBase() override;

    static engine::Ref<ResLoadBase> _instance;

    std::shared_ptr<Brivo::GlobalTypeInfoAsset> globalTypeInfoAsset;
    // The global tuning in use.
    std::shared_ptr<Brivo::GeneralConfigsAsset> GeneralConfigs;
    std::shared_ptr<UserDataHandling::SaveValueLimitsAsset> saveValueLimitsAsset;
    // The authored tuning, kept aside while a copy carries an A/B group.
    std::shared_ptr<Brivo::GeneralConfigsAsset> GeneralConfigsOriginal;
    // The shader variants the start-up warms up before the menu shows.
    Varnel::ShaderWarmup ShaderWarmup;

    // "bundleresources", through which every asynchronous load goes, and "bundlescenes", which is
    // never used for loading. Made by the start-up (CreateAsyncLoadQueues) before any load.
    static std::unique_ptr<AsyncLoadQueue> asyncLoadQueue;
    static std::unique_ptr<AsyncLoadQueue> bundledScenes;
    static void CreateAsyncLoadQueues();

    // The resource jobs, 5 ms of them per frame.
    std::unique_ptr<JobQueue> myJobQueue;

    // The creation step: registers the component and makes its job queue.
    void Awake() override;

    // Per frame, from the application root: finished loads, then 5 ms of resource jobs.
    void FirstUpdate();
    // At the end of the frame's late steps: starts queued loads, checks stuck ones.
    void LastLateUpdate();
    // On the system's low-memory warning.
    void ClearCaches();

    // Synchronous load of path + extension, complete on return. Missing or failed: null, after
    // "Failed to load obj. --" + key in the engine log and "asset not found " + key in the game's.
    static std::shared_ptr<engine::Asset> LoadBundleAsset(const std::string& path, const std::string& extension,
                                                          std::int32_t resourcesIndex = 0);
    template <class T>
    static std::shared_ptr<T> LoadBundleAsset(const std::string& path, const std::string& extension,
                                              std::int32_t /*resourcesIndex*/ = 0) {
        return std::static_pointer_cast<T>(LoadBundleAssetAs(path + extension, engine::AssetType::Of<T>()));
    }
    // The same by whole key, of the kind `type` (null when the asset is of another kind).
    static std::shared_ptr<engine::Asset> LoadBundleAssetAs(const std::string& key, const engine::AssetType& type);

    // The asynchronous entry points: the queue's loader of path + extension (cached).
    static std::shared_ptr<AsyncABLoader> LoadBundleAssetAsync(const std::string& path, const std::string& extension,
                                                               std::int32_t resourcesIndex, std::uint8_t cost,
                                                               bool quickLoad);
    // The same, typed: the loader remembers the kind its requester expects.
    template <class T>
    static std::shared_ptr<AsyncABLoader> LoadBundleAssetAsync(const std::string& path, const std::string& extension,
                                                               std::int32_t resourcesIndex, std::uint8_t cost,
                                                               bool quickLoad) {
        auto loader = LoadBundleAssetAsync(path, extension, resourcesIndex, cost, quickLoad);
        loader->typeOverride = typeid(T);
        return loader;
    }
    // imagePath + ".png", whatever the extension says; cost 1, not quick.
    static std::shared_ptr<AsyncABLoader> GetSpriteAsync(const std::string& imagePath, const std::string& extension,
                                                         std::int32_t resourcesIndex = 0);

    static constexpr const char* kBundledScenesAsyncFolder = "Assets/AAA_Original_Project_Assets/BundleScenes/";
    static constexpr const char* kSceneExtension = ".ludra";
    static constexpr const char* kContentScenesFolder = "Scenes/";
    // The scene of that name, loaded asynchronously; replaces every scene but the survivors.
    static std::shared_ptr<engine::AsyncOperation> LoadBundledSceneAsync(const std::string& name);

    // A copy of the material, so that a renderer can change it without touching the shared one.
    static std::shared_ptr<engine::Material> InstantiateMaterial(const std::shared_ptr<engine::Material>& material);
    // A new material of the shader, named as itself + "(Manual Instance)" (the shader warm-up's).
    static std::shared_ptr<engine::Material> InstantiateMaterial(const std::shared_ptr<engine::Shader>& shader);

    // True while the menu loads and once the app quits: loading jobs then stay silent about
    // missing assets.
    static bool ExpectResourceLoadFail();

    // "Prefabs/" + the type's group name + "/" + the type's name (no extension); the group comes
    // from the registry's own global type infos, whatever the argument.
    static std::string GetTemplatePath(Brivo::Enums::GLOBALTYPE globalType,
                                       const Brivo::GlobalTypeInfoAsset* globalTypeInfoAsset);

    // Hash and equality of GLOBALTYPE keys, compared as 16-bit values.
    struct GlobalTypeComparer {
        bool operator()(Brivo::Enums::GLOBALTYPE a, Brivo::Enums::GLOBALTYPE b) const { return a == b; }
        std::size_t operator()(Brivo::Enums::GLOBALTYPE t) const {
            return static_cast<std::size_t>(static_cast<std::uint16_t>(t));
        }
    };
};

}  // namespace Varnel
