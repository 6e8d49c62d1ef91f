#pragma once
// The game's asset registry, the one subclass of the resource registry base, on the "Init" scene for
// the app's whole life. It holds the game's authored data assets, loads at start what a run needs at
// hand (every one-shot effect sound, every item asset, the five site templates), keeps the per-site
// caches of track-part templates that level generation fills during a run, and loads sprites,
// sounds and templates by key. The key conventions of the whole game live here (ResLoadPaths.cpp):
// folder + enumeration member names, numbered variants "01", "02", ..., ".prefab" for templates,
// ".asset" for data, ".png" for images, ".wav" for sounds.
//
// Templates are held as their assets (the root is TemplateAsset::root()), so a cache entry keeps its
// template loaded. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/enums/AudioEffectClips.h"
#include "core/enums/BackgroundMusic.h"
#include "core/enums/EffectTemplates.h"
#include "app/resources/ResLoadBase.h"
#include "core/resources/ResLoadImages.h"
#include "core/collections/Array.h"
#include "core/collections/SmallDictionary.h"
#include "core/enums/GLOBALTYPE.h"
#include "core/enums/LaneObjectType.h"
#include "core/enums/Site.h"
#include "core/enums/Theme.h"
#include "engine/routines/Routine.h"
#include "level/blocks/BlockGroupSO.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "level/data/LaneObjectAssetType.h"
#include "level/context/RunResources.h"
#include "core/enums/RepairableType.h"

namespace engine {
class AudioClip;
class Sprite;
class TemplateAsset;
}  // namespace engine

namespace Brivo {

class AccessoriesAsset;
class AudioDetailsSO;
class CurrenciesAsset;
class ItemAsset;
class LaneObjectInfoAsset;
class MissionDetailsSO;
class MissionFixesAsset;
class MissionsAsset;
class SiteTemplate;
class SpritesLinkerAsset;
class ThemeInfoAsset;

class ResLoad : public Varnel::ResLoadBase {
public:
    using Images = ResLoadImages;
    using LoadedImages = ResLoadLoadedImages;
    using Template = std::shared_ptr<engine::TemplateAsset>;
    using TemplateArray = Varnel::Collections::Array<Template>;
    template <class T>
    using SmallMap = Varnel::Collections::Int16SmallDictionary<T>;

    // Hash and equality of RepairableType keys, compared as 8-bit values.
    using RepairableTypeComparer = RunResources::RepairableTypeComparer;

    ResLoad();
    ~ResLoad() override;

    static engine::Ref<ResLoad> instance;

    std::shared_ptr<SpritesLinkerAsset> spritesLinkerAsset;
    std::shared_ptr<CharacterInfoAsset> characterInfoAsset;
    std::shared_ptr<LaneObjectInfoAsset> laneObjectInfoAsset;
    std::shared_ptr<Brivo::MissionFixesAsset> MissionFixesAsset;
    std::shared_ptr<ThemeInfoAsset> themeInfoAsset;
    std::shared_ptr<MissionsAsset> missionsAsset;
    // The authored missions kept aside while an A/B group puts others in use.
    std::shared_ptr<MissionsAsset> missionsAssetOriginal;
    std::shared_ptr<MissionDetailsSO> missionDetailsSo;
    std::shared_ptr<CurrenciesAsset> currenciesAsset;
    std::shared_ptr<AccessoriesAsset> accessoriesAsset;

    // Per site: lane-object templates by packed key (LaneObjectCacheKey), terrain pieces and lane
    // parts by asset index, props by type; collectables by type; effects by EffectTemplates. Filled
    // by level generation during a run.
    SmallMap<std::shared_ptr<std::unordered_map<std::int32_t, Template>>> DictSiteToDictLaneObjectTemplate{5};
    SmallMap<std::shared_ptr<TemplateArray>> DictToTerrainPieceTemplate{3};
    SmallMap<std::shared_ptr<TemplateArray>> DictToLanePartTemplate{3};
    SmallMap<std::shared_ptr<std::unordered_map<std::int16_t, Template>>> DictToDictPropTemplate{2};
    SmallMap<std::shared_ptr<TemplateArray>> DictToCollectableTemplateArray{20};
    SmallMap<Template> DictEffectTemplates{35};

    // Indexed by Site; slot 0 stays empty.
    std::array<std::shared_ptr<SiteTemplate>, 6> SiteTemplates{};
    // Set one frame after the first load started, whether or not its loads have completed.
    bool FirstLoadDone = false;
    std::unordered_map<Enums::GLOBALTYPE, std::shared_ptr<ItemAsset>, GlobalTypeComparer, GlobalTypeComparer> ItemAssetsDict;
    // In load-completion order.
    std::vector<std::shared_ptr<ItemAsset>> ItemAssetsList;
    std::shared_ptr<AudioDetailsSO> audioBase;
    // By AudioEffectClips value; null until the effect sounds are requested.
    std::unique_ptr<std::unordered_map<std::int32_t, std::shared_ptr<engine::AudioClip>>> soundEffectClips;

    // The creation step: the base's, then the registry's own state.
    void Awake() override;
    // The first frame: effect sounds, then the first load.
    void Start() override;

    // The static look-ups ask the registry in place (instance); each has a twin asking a registry the
    // caller holds (a member, or a static naming the registry, null: none).

    // -- Images
    // Sync "Sprites/" + name + ".png"; None or no registry: "Sprite not found. ImageName: " + name.
    static std::shared_ptr<engine::Sprite> GetImage(Images imageName);
    static std::shared_ptr<engine::Sprite> GetImage(const ResLoad* registry, Images imageName);
    // The queue's loader of the same key (also for None); its sprite() is the image.
    static std::shared_ptr<Varnel::AsyncABLoader> GetImageAsync(Images image);
    // The sprite linker's image; null for None, without a registry or for an empty slot.
    static std::shared_ptr<engine::Sprite> GetLoadedImage(LoadedImages imageName);
    std::shared_ptr<engine::Sprite> LoadedImage(LoadedImages imageName) const;

    // -- Sounds
    // A preloaded effect; a missing one: "Audio clip was null: " + name.
    std::shared_ptr<engine::AudioClip> getAudioEffectClip(AudioEffectClips clip) const;
    // Quick loads of every clip but None into a new soundEffectClips, each entered as it arrives.
    void ResourceLoadAudioEffectFiles(const std::vector<AudioEffectClips>& audioFiles);

    // -- Key paths (no extension unless the name says so)
    static std::string AssetIndexText(std::int32_t assetIndex);
    // Obstacles and collectables; any other kind: "Unhandled LaneObjectAssetType " + number + " " +
    // name, and "".
    static std::string GetLaneObjectPath(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset,
                                         std::int32_t assetIndex);
    static std::string GetLaneObjectPath(const ResLoad* registry, Enums::Site site, Enums::LaneObjectType type,
                                         bool usesSharedAsset, std::int32_t assetIndex);
    static std::string GetSiteTemplatePath(Enums::Site site);
    static std::string GetEffectTemplatePath(EffectTemplates t);
    static std::string GetRepairablePath(RepairableType type);
    static std::string GetItemAssetPath(Enums::GLOBALTYPE type);
    // The first-person item has no global type of its own: it is loaded by this key and kept in
    // ItemAssetsDict under None.
    static constexpr const char* FirstPersonItemAssetPath = "ScriptObjectAssets/Items/Skill_FirstPerson";
    static std::string GetSpritePath(Images image);
    static std::string GetAudioEffectPath(AudioEffectClips clip);
    static std::string GetAudioMusicPath(BackgroundMusic music);

    // -- Templates by key (synchronous; null, after the registry base's messages, when missing)
    static Template GetLaneObject(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset, std::int32_t assetIndex);
    static Template GetRepairableObject(RepairableType type);
    // Cached for the run; a failed load is tried again at the next request.
    Template LoadEffect(EffectTemplates t);

    // -- Template caches of a run
    // bits 0-7 usesSharedAsset, 8-23 the type, 24-31 the asset index.
    static std::int32_t LaneObjectCacheKey(Enums::LaneObjectType type, bool usesSharedAsset, std::int32_t assetIndex);
    static Template GetLaneObjectCached(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset, std::int32_t assetIndex);
    Template CachedLaneObject(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset, std::int32_t assetIndex) const;
    static void AddLaneObjectCached(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset, std::int32_t assetIndex,
                                    Template lanePrefab);
    void CacheLaneObject(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset, std::int32_t assetIndex,
                         Template lanePrefab);
    Template GetSiteTerrainCached(Enums::Site site, std::int32_t assetIndex) const;
    void AddSiteTerrainCached(Enums::Site site, std::int32_t assetIndex, Template terrain);
    Template GetLanePartCached(Enums::Site site, std::int32_t assetIndex) const;
    void AddLanePartCached(Enums::Site site, std::int32_t assetIndex, Template lanePart);
    Template GetPropCached(Enums::Site site, Enums::LaneObjectType type) const;
    void AddPropCached(Enums::Site site, Enums::LaneObjectType type, Template prop);
    void InitCollectableTemplateArrays();
    void ClearLaneObjectCache();

    // -- Look-ups in the authored data
    static Enums::Theme GetThemeFromSite(Enums::Site site);
    Enums::Theme SiteTheme(Enums::Site site) const;
    static LaneObjectAssetType GetLaneObjectAssetType(Enums::LaneObjectType type, bool editMode = false);
    LaneObjectAssetType LaneObjectAssetTypeOf(Enums::LaneObjectType type) const;
    static bool IsLaneObjectPowerUp(Enums::LaneObjectType type);
    bool IsPowerUp(Enums::LaneObjectType type) const;
    // Missing: "FindItemAsset item not found " + number + " " + name.
    std::shared_ptr<ItemAsset> FindItemAsset(Enums::GLOBALTYPE type) const;
    // Sites 1..5, each level group before its transition group; none: "Block not found " + ...
    // The template lives as long as its site template.
    const BlockGroupSO::BlockTemplate* FindBlockTemplate(BlockIdentifier identifier) const;
    // What the current run's mission collects; None outside a mission.
    Enums::LaneObjectType GetCurrentMissionTargetType() const;
    CharacterInfoAsset::CharacterInfo GetCharacterInfo(Enums::Character character) const;
    Enums::Character GetCharacterOriginalType(Enums::Character character) const;
    const std::shared_ptr<GeneralConfigsAsset>& generalConfigsAsset() const { return GeneralConfigs; }

    // -- Linking the tuning into the characters and sites
    // Stunt price lists into the characters, the UI drag threshold, then the player data's mission
    // and stunt checks.
    void LinkValuesFromGeneralConfigs();
    // Site `index` shares the three random weights of tuning entry index - 1.
    void LinkSiteValuesFromGeneralConfigs(std::int32_t index, SiteTemplate& siteTemplate);

    // The start-up loads (a routine started on the first frame).
    engine::Routine FirstLoad();
};

}  // namespace Brivo
