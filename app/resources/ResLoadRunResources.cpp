/*
 * Implements the run's resource interface by forwarding each call to a game registry or to the
 * registry classes' static functions. One class serves two modes: live, where the registry is
 * looked up again at every call, and bound, where a reference to one given registry is used. Calls
 * that need registry data get it through two private accessors, and a null from them turns into a
 * neutral answer such as null, None, false or an empty span. The job-making calls only build a job
 * and return it. The two functions at the end hand out the shared live object or a new bound one.
 */
#include "app/resources/ResLoadRunResources.h"

#include "app/resources/ResLoad.h"
#include "app/resources/ResLoadJobs.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/Component.h"
#include "level/context/RunResources.h"
#include "level/site/SiteTemplate.h"
#include "runmodes/ItemAsset.h"

namespace Brivo {

namespace {

// The registry in place when none is bound; else the bound one, and nothing once it is gone.
class RegistryRunResources final : public RunResources {
public:
    // Leaves live_ at true, so bound_ stays empty and is not consulted.
    RegistryRunResources() = default;
    // Clearing live_ is what keeps a bound object from turning to the registry in place after its
    // own is gone.
    explicit RegistryRunResources(ResLoad& bound) : bound_(&bound), live_(false) {}

    std::shared_ptr<engine::Asset> LoadBundleAsset(const std::string& key, const engine::AssetType& type) override {
        // The load goes through a static function and is given no registry, so live_ and bound_
        // have no influence on this call; the same holds for the two functions that follow.
        return Varnel::ResLoadBase::LoadBundleAssetAs(key, type);
    }
    std::shared_ptr<Varnel::AsyncABLoader> LoadBundleAssetAsync(const std::string& path, const std::string& extension,
                                                                std::int32_t resourcesIndex, std::uint8_t cost,
                                                                bool quickLoad) override {
        return Varnel::ResLoadBase::LoadBundleAssetAsync(path, extension, resourcesIndex, cost, quickLoad);
    }
    bool ExpectResourceLoadFail() const override { return Varnel::ResLoadBase::ExpectResourceLoadFail(); }

    std::shared_ptr<Varnel::JobQueue::JobBase> PopulateObjectPool(std::shared_ptr<Varnel::AsyncABLoader> loader,
                                                                 Varnel::Base::ObjectPool* pool,
                                                                 engine::Transform* defaultParent,
                                                                 std::int16_t ensureItemsAvailable,
                                                                 std::int32_t id) override {
        // The template comes from the loader, the job's alternative to a template path. The pool
        // is passed as a raw pointer, but the job's pool() gives null once the pool's owner has
        // destroyed it, so the job may outlast the pool. Nothing here queues the job; that is left
        // to the caller.
        return std::make_shared<Varnel::ResLoadJobs::PopulateObjectPool>("", std::move(loader), pool, defaultParent,
                                                                         ensureItemsAvailable, id, 0);
    }
    std::shared_ptr<Varnel::JobQueue::JobBase> LoadAndSetTexture(std::shared_ptr<Varnel::AsyncABLoader> loader,
                                                                std::shared_ptr<engine::Material> material,
                                                                std::int32_t textureNameId) override {
        // The last argument is the job's enableObject, for which the run's interface has no
        // parameter.
        return std::make_shared<Varnel::ResLoadJobs::LoadAndSetTexture>(std::move(loader), std::move(material),
                                                                        textureNameId, nullptr);
    }
    std::shared_ptr<Varnel::JobQueue::JobBase> LoadAndInstantiate(std::shared_ptr<Varnel::AsyncABLoader> loader,
                                                                 engine::Transform* parent, glm::vec3 position,
                                                                 glm::quat rotation, glm::vec3 scale,
                                                                 bool useTemplateScale, bool localPosition) override {
        // The caller sees only the JobBase, so the job's instance and onDone members are out of
        // reach without a cast.
        return Varnel::ResLoadJobs::InstantiateTemplate::LoadAndInstantiate(std::move(loader), parent, position, rotation,
                                                                            scale, useTemplateScale, localPosition);
    }

    // The registry is passed on even when it is null, whereas the asynchronous variant below takes
    // no registry at all.
    std::shared_ptr<engine::Sprite> GetImage(ResLoadImages image) override { return ResLoad::GetImage(Registry(), image); }
    std::shared_ptr<Varnel::AsyncABLoader> GetImageAsync(ResLoadImages image) override {
        return ResLoad::GetImageAsync(image);
    }

    LaneObjectAssetType GetLaneObjectAssetType(Enums::LaneObjectType type) const override {
        const ResLoad* registry = Registry();
        // None is also what GetLaneObjectPath works with when the registry is null, so both calls
        // agree: no type here, an empty key there.
        return registry ? registry->LaneObjectAssetTypeOf(type) : LaneObjectAssetType::None;
    }
    bool IsLaneObjectPowerUp(Enums::LaneObjectType type) const override {
        const ResLoad* registry = Registry();
        return registry && registry->IsPowerUp(type);
    }
    Enums::Theme GetThemeFromSite(Enums::Site site) const override {
        const ResLoad* registry = Registry();
        return registry ? registry->SiteTheme(site) : Enums::Theme::None;
    }
    std::string GetLaneObjectPath(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset,
                                  std::int32_t assetIndex) const override {
        // Passes this object's own registry rather than using the overload that reads
        // ResLoad::instance, so that a bound object builds its keys from the themes and asset
        // types of the registry it was made for.
        return ResLoad::GetLaneObjectPath(Registry(), site, type, usesSharedAsset, assetIndex);
    }
    std::span<const std::shared_ptr<SiteTemplate>> SiteTemplates() const override {
        const ResLoad* registry = Registry();
        // The span owns nothing: it views the registry's own list. Use it at once, and do not keep
        // it past the registry's life or a change to that list. Without a registry it is empty, so
        // a loop over it simply does nothing.
        if (!registry) return {};
        return registry->SiteTemplates;
    }
    const BlockGroupSO::BlockTemplate* FindBlockTemplate(BlockIdentifier identifier) const override {
        const ResLoad* registry = Registry();
        return registry ? registry->FindBlockTemplate(identifier) : nullptr;
    }
    std::shared_ptr<ItemAsset> FindItemAsset(Enums::GLOBALTYPE type) const override {
        const ResLoad* registry = Registry();
        return registry ? registry->FindItemAsset(type) : nullptr;
    }
    Enums::LaneObjectType GetCurrentMissionTargetType() const override {
        const ResLoad* registry = Registry();
        return registry ? registry->GetCurrentMissionTargetType() : Enums::LaneObjectType::None;
    }
    CharacterInfoAsset::CharacterInfo GetCharacterInfo(Enums::Character character) const override {
        const ResLoad* registry = Registry();
        // Without a registry the caller gets a value-initialised CharacterInfo, not an error, and
        // cannot tell the two apart from the return type.
        return registry ? registry->GetCharacterInfo(character) : CharacterInfoAsset::CharacterInfo{};
    }
    Enums::Character GetCharacterOriginalType(Enums::Character character) const override {
        const ResLoad* registry = Registry();
        // The fallback is the character itself, not a None value, so without a registry each
        // character counts as its own original.
        return registry ? registry->GetCharacterOriginalType(character) : character;
    }

    // Not const, unlike the cache lookups below, because a miss makes the registry load the
    // template and enter it in its map.
    Template LoadEffect(EffectTemplates t) override {
        ResLoad* registry = Registry();
        return registry ? registry->LoadEffect(t) : nullptr;
    }
    Template GetLaneObjectCached(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset,
                                 std::int32_t assetIndex) const override {
        const ResLoad* registry = Registry();
        // Null stands for a missing registry as well as for an entry that was not found. This
        // lookup starts no load itself; a template loaded elsewhere is entered through
        // AddLaneObjectCached with the same four key values.
        return registry ? registry->CachedLaneObject(site, type, usesSharedAsset, assetIndex) : nullptr;
    }
    void AddLaneObjectCached(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset, std::int32_t assetIndex,
                             Template lanePrefab) override {
        // Without a registry the template is dropped silently, so a later lookup misses. The same
        // goes for the other Add functions, and none of them reports whether the entry was stored.
        if (ResLoad* registry = Registry()) registry->CacheLaneObject(site, type, usesSharedAsset, assetIndex, std::move(lanePrefab));
    }
    Template GetSiteTerrainCached(Enums::Site site, std::int32_t assetIndex) const override {
        const ResLoad* registry = Registry();
        return registry ? registry->GetSiteTerrainCached(site, assetIndex) : nullptr;
    }
    void AddSiteTerrainCached(Enums::Site site, std::int32_t assetIndex, Template terrain) override {
        if (ResLoad* registry = Registry()) registry->AddSiteTerrainCached(site, assetIndex, std::move(terrain));
    }
    Template GetLanePartCached(Enums::Site site, std::int32_t assetIndex) const override {
        const ResLoad* registry = Registry();
        return registry ? registry->GetLanePartCached(site, assetIndex) : nullptr;
    }
    void AddLanePartCached(Enums::Site site, std::int32_t assetIndex, Template lanePart) override {
        if (ResLoad* registry = Registry()) registry->AddLanePartCached(site, assetIndex, std::move(lanePart));
    }
    Template GetPropCached(Enums::Site site, Enums::LaneObjectType type) const override {
        const ResLoad* registry = Registry();
        return registry ? registry->GetPropCached(site, type) : nullptr;
    }
    void AddPropCached(Enums::Site site, Enums::LaneObjectType type, Template prop) override {
        if (ResLoad* registry = Registry()) registry->AddPropCached(site, type, std::move(prop));
    }
    std::shared_ptr<TemplateArray> CollectableTemplates(Enums::LaneObjectType type) const override {
        const ResLoad* registry = Registry();
        // The map is keyed by the enumerator cast to int16, so the cast must stay the same as
        // where the map is filled. The returned array is shared with the registry, not copied.
        return registry ? registry->DictToCollectableTemplateArray.Get(static_cast<std::int16_t>(type)) : nullptr;
    }

    engine::SceneObject* RegistryObject() const override {
        // This and the next three functions need only members of the base class, so they go
        // through Base() and, in live mode, through ResLoadBase::_instance instead of
        // ResLoad::instance.
        const Varnel::ResLoadBase* registry = Base();
        return registry ? registry->gameObject() : nullptr;
    }
    Varnel::JobQueue* JobQueue() const override {
        const Varnel::ResLoadBase* registry = Base();
        // The registry keeps ownership of its queue; fetch the pointer when needed rather than
        // storing it, since it may dangle once the registry is gone or replaced.
        return registry ? registry->myJobQueue.get() : nullptr;
    }
    void LastLateUpdate() override {
        if (Varnel::ResLoadBase* registry = Base()) registry->LastLateUpdate();
    }
    const GeneralConfigsAsset* GeneralConfigs() const override {
        const Varnel::ResLoadBase* registry = Base();
        return registry ? registry->GeneralConfigs.get() : nullptr;
    }
    std::shared_ptr<MissionFixesAsset> MissionFixes() const override {
        const ResLoad* registry = Registry();
        // Unlike GeneralConfigs above, this returns a shared pointer, so the asset stays alive for
        // as long as the caller holds it.
        return registry ? registry->MissionFixesAsset : nullptr;
    }
    std::shared_ptr<engine::AudioClip> AudioEffectClip(AudioEffectClips clip) const override {
        const ResLoad* registry = Registry();
        return registry ? registry->getAudioEffectClip(clip) : nullptr;
    }
    std::shared_ptr<engine::Sprite> GetLoadedImage(ResLoadLoadedImages image) const override {
        const ResLoad* registry = Registry();
        return registry ? registry->LoadedImage(image) : nullptr;
    }
    std::string GetRepairablePath(RepairableType type) const override { return ResLoad::GetRepairablePath(type); }
    Template GetRepairableObject(RepairableType type) override { return ResLoad::GetRepairableObject(type); }

private:
    // Evaluated at every call and never stored, so a live object follows a replaced registry from
    // the next call on. Callers must handle null in both modes.
    ResLoad* Registry() const { return live_ ? ResLoad::instance.Get() : bound_.Get(); }
    // The live branch reads a different static than Registry() does, so test each result on its
    // own. The bound branch is the same object seen as its base.
    Varnel::ResLoadBase* Base() const { return live_ ? Varnel::ResLoadBase::_instance.Get() : bound_.Get(); }

    engine::Ref<ResLoad> bound_;
    // Needed beside bound_, because an empty reference alone could mean either "never bound" or
    // "bound to a registry that is gone", and the two must behave differently.
    bool live_ = true;
};

}  // namespace

RunResources& ResLoadRunResources() {
    // Built at the first call and the same object from then on. No registry has to exist yet,
    // since construction does not look for one.
    static RegistryRunResources resources;
    return resources;
}

std::unique_ptr<RunResources> ResLoadRunResources(ResLoad& registry) {
    // Only a reference is kept, so the returned object does not extend the registry's life.
    return std::make_unique<RegistryRunResources>(registry);
}

}  // namespace Brivo
