/*
 * Turns a path and extension into one key and hands it to the asset store, either at once or
 * through the shared async queue. That queue is static while the job queue belongs to the
 * component, so they come to life separately: CreateAsyncLoadQueues makes the first, Awake the
 * second. Each frame FirstUpdate updates the load queue before running the jobs that may wait on
 * its loads, and LastLateUpdate gives the load queue its late step.
 */
#include "app/resources/ResLoadBase.h"

#include "app/resources/AsyncLoadQueue.h"
#include "core/logging/Log.h"
#include "app/root/MainBase.h"
#include "core/jobs/JobQueue.h"
#include "core/resources/MaterialCopy.h"
#include "core/enums/GLOBALTYPE.h"
#include "core/enums/GlobalTypeGroup.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "level/data/GlobalTypeInfoAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/SaveValueLimitsAsset.h"

namespace Varnel {

engine::Ref<ResLoadBase> ResLoadBase::_instance;
std::unique_ptr<AsyncLoadQueue> ResLoadBase::asyncLoadQueue;
std::unique_ptr<AsyncLoadQueue> ResLoadBase::bundledScenes;

// Both are defined here, where JobQueue is a complete type: the header only forward-declares it,
// and the unique_ptr member needs the full type to delete it.
ResLoadBase::ResLoadBase() = default;
ResLoadBase::~ResLoadBase() = default;

void ResLoadBase::Awake() {
    _instance = this;
    myJobQueue = std::make_unique<JobQueue>();
}

void ResLoadBase::CreateAsyncLoadQueues() {
    asyncLoadQueue = std::make_unique<AsyncLoadQueue>("bundleresources");
    bundledScenes = std::make_unique<AsyncLoadQueue>("bundlescenes");
}

void ResLoadBase::FirstUpdate() {
    // Loads go first, so a job that polls a loader finished by this call can go on in the same
    // frame. Either queue may still be missing early in the start-up.
    if (asyncLoadQueue) asyncLoadQueue->Update();
    if (myJobQueue) myJobQueue->Update(0.005f);
}

void ResLoadBase::LastLateUpdate() {
    if (asyncLoadQueue) asyncLoadQueue->LateUpdate();
}

void ResLoadBase::ClearCaches() {
    if (asyncLoadQueue) asyncLoadQueue->ClearCache();
}

std::shared_ptr<engine::Asset> ResLoadBase::LoadBundleAsset(const std::string& path, const std::string& extension,
                                                            std::int32_t) {
    return LoadBundleAssetAs(path + extension, engine::AssetType{});
}

std::shared_ptr<engine::Asset> ResLoadBase::LoadBundleAssetAs(const std::string& key, const engine::AssetType& type) {
    std::shared_ptr<engine::Asset> asset = engine::AssetStore::LoadAs(key, type);
    if (!asset) {
        engine::Log::Error("Failed to load obj. --" + key);
        Log::WriteError("asset not found " + key);
    }
    return asset;
}

std::shared_ptr<AsyncABLoader> ResLoadBase::LoadBundleAssetAsync(const std::string& path, const std::string& extension,
                                                                 std::int32_t, std::uint8_t cost, bool quickLoad) {
    std::string key;
    key.reserve(path.size() + extension.size());
    key += path;
    key += extension;
    if (!asyncLoadQueue) {
        // Asked before the start-up made the queues: a load that has failed, so that nobody waits.
        Log::WriteError("LoadBundleAssetAsync without a load queue " + key);
        // This loader never enters a queue, so nothing would advance it later; its final state has
        // to be set here.
        auto failed = std::make_shared<AsyncABLoader>(key, cost);
        failed->started = 2;
        return failed;
    }
    return asyncLoadQueue->GetAsyncLoad(key, cost, true, quickLoad);
}

std::shared_ptr<AsyncABLoader> ResLoadBase::GetSpriteAsync(const std::string& imagePath, const std::string&, std::int32_t) {
    auto loader = LoadBundleAssetAsync(imagePath, ".png", 0, 1, false);
    loader->typeOverride = typeid(engine::Sprite);
    return loader;
}

std::shared_ptr<engine::AsyncOperation> ResLoadBase::LoadBundledSceneAsync(const std::string& name) {
    // For the name "Intro" the first choice is
    // "Assets/AAA_Original_Project_Assets/BundleScenes/Intro.ludra", the second
    // "Scenes/Intro.scene".
    const std::string bundled = kBundledScenesAsyncFolder + name + kSceneExtension;
    // The content pack keeps its scenes under Scenes/; a scene at the bundle path wins. With neither,
    // the failure names the pack's file.
    if (engine::AssetStore::Exists(bundled)) return engine::SceneManager::LoadSceneAsync(bundled);
    return engine::SceneManager::LoadSceneAsync(kContentScenesFolder + name + ".scene");
}

std::shared_ptr<engine::Material> ResLoadBase::InstantiateMaterial(const std::shared_ptr<engine::Material>& material) {
    // The namespace must be spelled out: inside the class the plain name finds this very method,
    // which would then call itself without end.
    return Varnel::InstantiateMaterial(material);
}

std::shared_ptr<engine::Material> ResLoadBase::InstantiateMaterial(const std::shared_ptr<engine::Shader>& shader) {
    auto material = std::make_shared<engine::Material>(shader);
    material->setName(material->name() + "(Manual Instance)");
    return material;
}

// With no root the answer is false, so missing assets are then reported. The jobs ask this only
// after a load has come back empty.
bool ResLoadBase::ExpectResourceLoadFail() {
    const MainBase* root = MainBase::_instance.Get();
    return root && root->menuIsLoading;
}

std::string ResLoadBase::GetTemplatePath(Brivo::Enums::GLOBALTYPE globalType, const Brivo::GlobalTypeInfoAsset*) {
    const ResLoadBase* registry = _instance.Get();
    // Without a registry or its type infos the path is still built, with the name of the None
    // group in the middle, so callers get a string in either case.
    const auto group = registry && registry->globalTypeInfoAsset
                           ? registry->globalTypeInfoAsset->getGlobalTypeGroup(globalType)
                           : Brivo::Enums::GlobalTypeGroup::None;
    return "Prefabs/" + Brivo::Enums::ToString(group) + "/" + Brivo::Enums::ToString(globalType);
}

}  // namespace Varnel
