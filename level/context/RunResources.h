#pragma once
// The asset registry as the run sees it: loads by key, the registry's look-ups in the authored data
// and the per-site template caches a run fills. The game's registry implements it and gives it as
// its library loads; the stand-in, used in a process with no registry, loads nothing (its loaders
// have failed), finds nothing and keeps nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <typeindex>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/collections/Array.h"
#include "core/enums/BlockIdentifier.h"
#include "core/enums/AudioEffectClips.h"
#include "core/enums/Character.h"
#include "core/enums/EffectTemplates.h"
#include "core/enums/GLOBALTYPE.h"
#include "core/enums/LaneObjectType.h"
#include "core/enums/RepairableType.h"
#include "core/enums/Site.h"
#include "core/enums/Theme.h"
#include "core/jobs/JobQueue.h"
#include "core/resources/AsyncABLoader.h"
#include "core/resources/ResLoadImages.h"
#include "engine/assets/Asset.h"
#include "level/blocks/BlockGroupSO.h"
#include "level/data/LaneObjectAssetType.h"
#include "playerdata/tables/CharacterInfoAsset.h"

namespace engine {
class AudioClip;
class Material;
class SceneObject;
class Sprite;
class TemplateAsset;
class Transform;
}  // namespace engine
namespace Varnel::Base {
class ObjectPool;
}

namespace Brivo {

class GeneralConfigsAsset;
class ItemAsset;
class MissionFixesAsset;
class SiteTemplate;

class RunResources {
public:
    using Template = std::shared_ptr<engine::TemplateAsset>;
    using TemplateArray = Varnel::Collections::Array<Template>;

    virtual ~RunResources() = default;

    // -- Loads by key (folder path + name + extension)
    // Synchronous, complete on return. Missing, failed or not of the kind: null, after the
    // registry's messages naming the key.
    virtual std::shared_ptr<engine::Asset> LoadBundleAsset(const std::string& key, const engine::AssetType& type);
    template <class T>
    std::shared_ptr<T> LoadBundleAsset(const std::string& path, const std::string& extension) {
        return std::static_pointer_cast<T>(LoadBundleAsset(path + extension, engine::AssetType::Of<T>()));
    }
    // The load queue's loader of path + extension, shared by every request for the key; never null.
    virtual std::shared_ptr<Varnel::AsyncABLoader> LoadBundleAssetAsync(const std::string& path,
                                                                        const std::string& extension,
                                                                        std::int32_t resourcesIndex, std::uint8_t cost,
                                                                        bool quickLoad);
    // The same, typed: the loader remembers the kind its requester expects.
    template <class T>
    std::shared_ptr<Varnel::AsyncABLoader> LoadBundleAssetAsync(const std::string& path, const std::string& extension,
                                                               std::int32_t resourcesIndex, std::uint8_t cost,
                                                               bool quickLoad) {
        auto loader = LoadBundleAssetAsync(path, extension, resourcesIndex, cost, quickLoad);
        loader->typeOverride = typeid(T);
        return loader;
    }
    // True while the menu loads and once the app quits: missing assets are then expected.
    virtual bool ExpectResourceLoadFail() const { return false; }

    // -- Resource jobs, for the caller's job queue; never null
    // Fills the pool from the loader's template until `ensureItemsAvailable` items are free.
    virtual std::shared_ptr<Varnel::JobQueue::JobBase> PopulateObjectPool(std::shared_ptr<Varnel::AsyncABLoader> loader,
                                                                         Varnel::Base::ObjectPool* pool,
                                                                         engine::Transform* defaultParent,
                                                                         std::int16_t ensureItemsAvailable,
                                                                         std::int32_t id);
    // Puts the loaded texture on the material's texture property `textureNameId`.
    virtual std::shared_ptr<Varnel::JobQueue::JobBase> LoadAndSetTexture(std::shared_ptr<Varnel::AsyncABLoader> loader,
                                                                        std::shared_ptr<engine::Material> material,
                                                                        std::int32_t textureNameId);
    // Copies the loader's template under `parent` once it is loaded.
    virtual std::shared_ptr<Varnel::JobQueue::JobBase> LoadAndInstantiate(std::shared_ptr<Varnel::AsyncABLoader> loader,
                                                                         engine::Transform* parent, glm::vec3 position,
                                                                         glm::quat rotation, glm::vec3 scale,
                                                                         bool useTemplateScale, bool localPosition);

    // -- Images
    // "Sprites/" + name + ".png", synchronous; None or no registry: null, after a message naming it.
    virtual std::shared_ptr<engine::Sprite> GetImage(ResLoadImages image);
    // The queue's loader of the same key; its sprite() is the image. Never null.
    virtual std::shared_ptr<Varnel::AsyncABLoader> GetImageAsync(ResLoadImages image);

    // -- Look-ups in the authored data
    virtual LaneObjectAssetType GetLaneObjectAssetType(Enums::LaneObjectType) const { return LaneObjectAssetType::None; }
    virtual bool IsLaneObjectPowerUp(Enums::LaneObjectType) const { return false; }
    virtual Enums::Theme GetThemeFromSite(Enums::Site) const { return Enums::Theme::None; }
    // The key of an obstacle's or collectable's template (no extension); "" for any other kind.
    virtual std::string GetLaneObjectPath(Enums::Site, Enums::LaneObjectType, bool /*usesSharedAsset*/,
                                          std::int32_t /*assetIndex*/) const {
        return {};
    }
    // The site templates, indexed by Site (slot 0 stays empty); none without a registry.
    virtual std::span<const std::shared_ptr<SiteTemplate>> SiteTemplates() const { return {}; }
    // The template of one site; null for None, a site out of range or one not loaded.
    std::shared_ptr<SiteTemplate> SiteTemplateOf(Enums::Site site) const;
    // The block of that identifier: sites 1..5, each level group before its transition group. None:
    // null, after a message naming it. The block lives as long as its site template.
    virtual const BlockGroupSO::BlockTemplate* FindBlockTemplate(BlockIdentifier) const { return nullptr; }
    // The item asset of a global type; missing: null, after a message naming it.
    virtual std::shared_ptr<ItemAsset> FindItemAsset(Enums::GLOBALTYPE) const { return nullptr; }
    // What the current run's mission collects; None outside a mission.
    virtual Enums::LaneObjectType GetCurrentMissionTargetType() const { return Enums::LaneObjectType::None; }
    // The character's record; without the character table: an empty one, after a message.
    virtual CharacterInfoAsset::CharacterInfo GetCharacterInfo(Enums::Character) const { return {}; }
    // The character whose values this one copies, else itself.
    virtual Enums::Character GetCharacterOriginalType(Enums::Character character) const { return character; }

    // -- Template caches of a run (null: not cached)
    // An effect template, loaded once for the run; a failed load is tried again at the next request.
    virtual Template LoadEffect(EffectTemplates) { return nullptr; }
    virtual Template GetLaneObjectCached(Enums::Site, Enums::LaneObjectType, bool /*usesSharedAsset*/,
                                         std::int32_t /*assetIndex*/) const {
        return nullptr;
    }
    virtual void AddLaneObjectCached(Enums::Site, Enums::LaneObjectType, bool /*usesSharedAsset*/,
                                     std::int32_t /*assetIndex*/, Template) {}
    virtual Template GetSiteTerrainCached(Enums::Site, std::int32_t /*assetIndex*/) const { return nullptr; }
    virtual void AddSiteTerrainCached(Enums::Site, std::int32_t /*assetIndex*/, Template) {}
    virtual Template GetLanePartCached(Enums::Site, std::int32_t /*assetIndex*/) const { return nullptr; }
    virtual void AddLanePartCached(Enums::Site, std::int32_t /*assetIndex*/, Template) {}
    virtual Template GetPropCached(Enums::Site, Enums::LaneObjectType) const { return nullptr; }
    virtual void AddPropCached(Enums::Site, Enums::LaneObjectType, Template) {}
    // The numbered templates of one collectable kind, made by the registry at start.
    virtual std::shared_ptr<TemplateArray> CollectableTemplates(Enums::LaneObjectType) const { return nullptr; }

    // The one the game's library gave, else the stand-in.
    static RunResources& Given();
    // The game's library gives its registry's as it loads; null: back to the stand-in.
    static void Give(RunResources* resources);
    // The stand-in.
    static RunResources& None();

    // -- What the scenes above the run ask of the registry
    // Hash and equality of RepairableType keys, compared as 8-bit values (the town's repair maps).
    struct RepairableTypeComparer {
        bool operator()(RepairableType a, RepairableType b) const { return a == b; }
        std::size_t operator()(RepairableType t) const { return static_cast<std::uint8_t>(t); }
    };
    // The registry's object, which carries the legacy command table; null without a registry.
    virtual engine::SceneObject* RegistryObject() const { return nullptr; }
    // The registry's job queue, which runs resource jobs each frame; null without a registry.
    virtual Varnel::JobQueue* JobQueue() const { return nullptr; }
    // The registry's late step, at the very end of the frame: starts queued loads, checks stuck ones.
    virtual void LastLateUpdate() {}
    // The game's tuning as the registry holds it; null without a registry.
    virtual const GeneralConfigsAsset* GeneralConfigs() const { return nullptr; }
    // The town's repair levels; null without a registry.
    virtual std::shared_ptr<MissionFixesAsset> MissionFixes() const { return nullptr; }
    // A preloaded one-shot effect sound; null without a registry, after a message naming a missing one.
    virtual std::shared_ptr<engine::AudioClip> AudioEffectClip(AudioEffectClips) const { return nullptr; }
    // The sprite linker's image; null for None, without a registry or for an empty slot.
    virtual std::shared_ptr<engine::Sprite> GetLoadedImage(ResLoadLoadedImages) const { return nullptr; }
    // The key of a repairable's template (no extension); "" without a registry.
    virtual std::string GetRepairablePath(RepairableType) const { return {}; }
    // A repairable's template, loaded synchronously; null when missing, after the registry's messages.
    virtual Template GetRepairableObject(RepairableType) { return nullptr; }
};

}  // namespace Brivo
