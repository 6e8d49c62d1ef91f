/*
 * Brings up the asset registry and answers look-ups in the data it holds. Awake publishes the
 * static instance and empties the run's caches; Start then requests the effect sounds and starts
 * FirstLoad, which requests the item assets and site templates. Completion callbacks enter each
 * asset as it arrives, so a reader has to expect entries that are not there yet. Values from
 * GeneralConfigs are linked into sites as they load, and into characters, UI and player data once
 * FirstLoad continues. The static look-ups of authored data go through instance and give None,
 * false or null without it.
 */
#include "app/resources/ResLoad.h"

#include "app/resources/AsyncLoadQueue.h"
#include "app/resources/ResLoadRunResources.h"
#include "app/loading/LoadingBase.h"
#include "core/logging/Log.h"
#include "app/root/Main.h"
#include "core/resources/SpriteFromImage.h"
#include "core/enums/GLOBALTYPE_FLAG.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/ui/EventSystem.h"
#include "level/data/AudioDetailsSO.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/data/GlobalTypeInfoAsset.h"
#include "level/data/LaneObjectInfoAsset.h"
#include "playerdata/tables/MissionDetailsSO.h"
#include "playerdata/tables/MissionsAsset.h"
#include "level/data/SpritesLinkerAsset.h"
#include "playerdata/tables/ThemeInfoAsset.h"
#include "level/context/RunResources.h"
#include "level/site/SiteTemplate.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/ItemAsset.h"

namespace Brivo {

using Varnel::Log;

engine::Ref<ResLoad> ResLoad::instance;

namespace {
// The run reaches the registry through its own interface; this library gives it as it loads.
[[maybe_unused]] const bool kRunResourcesGiven = (RunResources::Give(&ResLoadRunResources()), true);
}  // namespace

ResLoad::ResLoad() = default;
ResLoad::~ResLoad() = default;

void ResLoad::Awake() {
    ResLoadBase::Awake();
    // Get gives null until a registry has woken. A second one is reported but still takes over
    // below, so static look-ups then go to the newest.
    if (ResLoad* other = instance.Get(); other && other != this) Log::WriteError("multiple instances of ResLoad");
    instance = this;
    if (GeneralConfigs) {
        // A tuning with fewer than 2 speed steps would turn every speed and jump time into NaN.
        GeneralConfigs->CheckSpeedIncreaseSteps(GeneralConfigs->key().empty() ? "GeneralConfigs" : GeneralConfigs->key());
    }
    ClearLaneObjectCache();
    // All six slots are null from here until the callbacks of FirstLoad fill 1 to 5, which is why
    // readers such as FindBlockTemplate skip empty ones.
    SiteTemplates = {};
}

void ResLoad::Start() {
    // Missing audio details cost only the sounds; the first load below is started either way.
    if (audioBase)
        ResourceLoadAudioEffectFiles(audioBase->effectClips);
    else
        Log::WriteError("ResLoad has no audio details: no effect sounds are loaded");
    engine::StartRoutine(this, FirstLoad());
}

// -- First load

engine::Routine ResLoad::FirstLoad() {
    // The callbacks capture this reference instead of a bare this. A load may complete after the
    // registry is gone; Get then gives null and the callback returns without touching it.
    const engine::Ref<ResLoad> self = this;

    std::vector<Enums::GLOBALTYPE> itemTypes;
    if (globalTypeInfoAsset) {
        const auto& infos = globalTypeInfoAsset->infos;
        // The position in infos is the type's value, so a Skill flag at infos[7] adds the type
        // with value 7. Position 0 is left out.
        for (std::size_t t = 1; t < infos.size(); ++t)
            if (infos[t].flags & static_cast<std::uint64_t>(Enums::GLOBALTYPE_FLAG::Skill))
                itemTypes.push_back(static_cast<Enums::GLOBALTYPE>(t));
    } else {
        Log::WriteError("ResLoad has no global type infos: no item assets are loaded");
    }
    // Emptied before any request is made, because the callbacks only add entries. Clearing later
    // could throw away items that had already arrived.
    ItemAssetsList.clear();
    ItemAssetsList.reserve(itemTypes.size());
    ItemAssetsDict.clear();
    ItemAssetsDict.reserve(itemTypes.size());

    std::vector<std::string> itemPaths;
    itemPaths.reserve(itemTypes.size() + 1);
    for (Enums::GLOBALTYPE type : itemTypes) itemPaths.push_back(GetItemAssetPath(type));
    itemPaths.emplace_back(FirstPersonItemAssetPath);
    for (const std::string& itemPath : itemPaths) {
        auto loader = LoadBundleAssetAsync<ItemAsset>(itemPath, ".asset", 0, 1, true);
        // Without a valid handle there is nothing to attach a callback to. The item is left out
        // and the remaining paths are still requested.
        if (!loader->asyncOperationHandle.valid()) continue;
        // The key is copied into the callback because the local loader pointer is gone by the time
        // the load completes.
        loader->asyncOperationHandle.OnCompleted([self, key = loader->path](const engine::AssetHandle& handle) {
            ResLoad* registry = self.Get();
            if (!registry) return;
            if (handle.status() != engine::AsyncStatus::Succeeded) {
                Log::WriteError("下载失败----" + key);
                return;
            }
            auto item = handle.Result<ItemAsset>();
            if (!item) {
                Log::WriteError("ItemAsset not found " + key);
                return;
            }
            // Entered under the type stored in the asset, not the type that was requested. If two
            // assets carry the same globalType, the dictionary keeps the one that arrived last,
            // while the list holds both.
            registry->ItemAssetsDict[item->globalType] = item;
            registry->ItemAssetsList.push_back(item);
        });
    }

    for (int s = 1; s <= 5; ++s) {
        const auto site = static_cast<Enums::Site>(s);
        auto loader = LoadBundleAssetAsync(GetSiteTemplatePath(site), ".asset", 0, 0, true);
        if (!loader->asyncOperationHandle.valid()) continue;
        loader->asyncOperationHandle.OnCompleted([self, s, key = loader->path](const engine::AssetHandle& handle) {
            ResLoad* registry = self.Get();
            if (!registry) return;
            auto siteTemplate = handle.Result<SiteTemplate>();
            if (!siteTemplate) {
                Log::WriteError("资源加载失败:----" + key);
                // A site without its template lays no road: every run there would stand still at 0 m.
                Varnel::LoadingBase::StopStartup(
                    "The site template " + (handle.error().empty() ? key + " could not be loaded" : handle.error()) +
                        ": the game quits",
                    true);
                return;
            }
            registry->SiteTemplates[static_cast<std::size_t>(s)] = siteTemplate;
            // The tuned weights are written first, so the categorising and resetting that follow
            // work on a template that already has them.
            registry->LinkSiteValuesFromGeneralConfigs(s, *siteTemplate);
            siteTemplate->CategorizeBlocks();
            siteTemplate->ResetRunValues();
        });
    }

    // Starts waiting loads now, within the queue's limits, instead of leaving them until the end
    // of the frame.
    if (asyncLoadQueue) asyncLoadQueue->LateUpdate();
    // Gives the requested loads one frame before linking goes on. With fastStartup the rest runs
    // straight away, so fewer templates may have arrived by then.
    if (!Varnel::LoadingBase::fastStartup) co_await nullptr;

    LinkValuesFromGeneralConfigs();
    // Covers just the templates present at this moment. One that arrives later is categorised and
    // reset by its own callback, so neither place can replace the other.
    for (const auto& siteTemplate : SiteTemplates) {
        if (!siteTemplate) continue;
        siteTemplate->CategorizeBlocks();
        siteTemplate->ResetRunValues();
    }
    FirstLoadDone = true;
}

// -- Sounds

void ResLoad::ResourceLoadAudioEffectFiles(const std::vector<AudioEffectClips>& audioFiles) {
    if (soundEffectClips) soundEffectClips->clear();
    // Callbacks look the map up through the registry when they complete, so a load left over from
    // an earlier call enters its clip into this new map.
    soundEffectClips = std::make_unique<std::unordered_map<std::int32_t, std::shared_ptr<engine::AudioClip>>>();
    soundEffectClips->reserve(audioFiles.size());
    const engine::Ref<ResLoad> self = this;
    for (AudioEffectClips clip : audioFiles) {
        if (clip == AudioEffectClips::None) continue;
        const std::string path = GetAudioEffectPath(clip);
        auto loader = LoadBundleAssetAsync<engine::AudioClip>(path, ".wav", 0, 1, true);
        if (!loader->asyncOperationHandle.valid()) continue;
        loader->asyncOperationHandle.OnCompleted([self, clip, key = loader->path](const engine::AssetHandle& handle) {
            ResLoad* registry = self.Get();
            if (!registry || !registry->soundEffectClips) return;
            auto audio = handle.Result<engine::AudioClip>();
            // A failed clip is simply not entered. Each later request for it through
            // getAudioEffectClip logs again and gets null.
            if (!audio) {
                Log::WriteError("Audio clip not found " + key);
                return;
            }
            // Clips are decoded when they load: there is no audio data left to load here.
            (*registry->soundEffectClips)[static_cast<std::int32_t>(clip)] = audio;
        });
    }
}

std::shared_ptr<engine::AudioClip> ResLoad::getAudioEffectClip(AudioEffectClips clip) const {
    // Before the sounds are requested the result is null without a message. Once the map exists, a
    // clip still loading is reported in the same way as one that failed.
    if (!soundEffectClips) return nullptr;
    if (auto it = soundEffectClips->find(static_cast<std::int32_t>(clip)); it != soundEffectClips->end() && it->second)
        return it->second;
    Log::WriteError("Audio clip was null: " + Enums::ToString(clip));
    return nullptr;
}

// -- Images

std::shared_ptr<engine::Sprite> ResLoad::GetImage(Images imageName) { return GetImage(instance.Get(), imageName); }

// The registry is only tested for presence; the load itself does not go through it. The call waits
// for the texture, whereas GetImageAsync hands back a loader at once.
std::shared_ptr<engine::Sprite> ResLoad::GetImage(const ResLoad* registry, Images imageName) {
    if (imageName == Images::None || !registry) {
        Log::WriteError("Sprite not found. ImageName: " + Enums::ToString(imageName));
        return nullptr;
    }
    return Varnel::SpriteFromImage(LoadBundleAsset<engine::Texture2D>(GetSpritePath(imageName), ".png"));
}

std::shared_ptr<Varnel::AsyncABLoader> ResLoad::GetImageAsync(Images image) {
    return GetSpriteAsync(GetSpritePath(image), ".png");
}

std::shared_ptr<engine::Sprite> ResLoad::GetLoadedImage(LoadedImages imageName) {
    const ResLoad* registry = instance.Get();
    return registry ? registry->LoadedImage(imageName) : nullptr;
}

std::shared_ptr<engine::Sprite> ResLoad::LoadedImage(LoadedImages imageName) const {
    if (imageName == LoadedImages::None || !spritesLinkerAsset) return nullptr;
    const auto& images = spritesLinkerAsset->LoadedImages;
    // The enumeration value is the position in the linker's list. The list may be shorter than the
    // enumeration: with 10 images, value 12 gives null instead of reading past the end.
    const auto i = static_cast<std::size_t>(imageName);
    return i < images.size() ? Varnel::SpriteFromImage(images[i]) : nullptr;
}

// -- Look-ups in the authored data

Enums::Theme ResLoad::GetThemeFromSite(Enums::Site site) {
    const ResLoad* registry = instance.Get();
    return registry ? registry->SiteTheme(site) : Enums::Theme::None;
}

Enums::Theme ResLoad::SiteTheme(Enums::Site site) const {
    return themeInfoAsset ? themeInfoAsset->GetSiteTheme(site) : Enums::Theme::None;
}

// The second parameter is unnamed and has no effect on the result.
LaneObjectAssetType ResLoad::GetLaneObjectAssetType(Enums::LaneObjectType type, bool) {
    const ResLoad* registry = instance.Get();
    return registry ? registry->LaneObjectAssetTypeOf(type) : LaneObjectAssetType::None;
}

LaneObjectAssetType ResLoad::LaneObjectAssetTypeOf(Enums::LaneObjectType type) const {
    return laneObjectInfoAsset ? laneObjectInfoAsset->GetLaneObjectAssetType(type) : LaneObjectAssetType::None;
}

bool ResLoad::IsLaneObjectPowerUp(Enums::LaneObjectType type) {
    const ResLoad* registry = instance.Get();
    return registry && registry->IsPowerUp(type);
}

bool ResLoad::IsPowerUp(Enums::LaneObjectType type) const {
    return laneObjectInfoAsset && laneObjectInfoAsset->IsLaneObjectPowerUp(type);
}

std::shared_ptr<ItemAsset> ResLoad::FindItemAsset(Enums::GLOBALTYPE type) const {
    // A null entry counts as missing, so a caller gets either a usable item or null with a
    // message.
    if (auto it = ItemAssetsDict.find(type); it != ItemAssetsDict.end() && it->second) return it->second;
    Log::WriteError("FindItemAsset item not found " + std::to_string(static_cast<int>(type)) + " " + Enums::ToString(type));
    return nullptr;
}

const BlockGroupSO::BlockTemplate* ResLoad::FindBlockTemplate(BlockIdentifier identifier) const {
    for (int s = 1; s <= 5; ++s) {
        const SiteTemplate* site = SiteTemplates[static_cast<std::size_t>(s)].get();
        if (!site) continue;
        // Searches the groups currently in use, so blocks put in by an A/B override are found and
        // the originals set aside are not. The first match wins: a block listed for sites 2 and 4
        // comes from site 2.
        for (const auto* group : {site->levelBlockGroupSo.get(), site->TransitionBlocks.get()}) {
            if (!group) continue;
            for (const auto& block : group->Blocks)
                if (block.BlockIdentifier == identifier) return &block;
        }
    }
    Log::WriteError("Block not found " + std::to_string(static_cast<int>(identifier)) + " " + Enums::ToString(identifier));
    return nullptr;
}

Enums::LaneObjectType ResLoad::GetCurrentMissionTargetType() const {
    const Main* root = Main::instance.Get();
    if (!root || !root->runtimeStatisticsDataValues || !missionsAsset || !missionDetailsSo) return Enums::LaneObjectType::None;
    const std::int32_t index = root->runtimeStatisticsDataValues->CurrentMissionIndex;
    // The size is cast to a signed number so that the comparison with the index stays signed.
    // Index -1, or 10 with ten missions, gives None. missionsAsset is the list in use, including
    // one from an A/B group.
    if (index < 0 || index >= static_cast<std::int32_t>(missionsAsset->Missions.size())) return Enums::LaneObjectType::None;
    return missionDetailsSo->GetTargetLaneObject(missionsAsset->Missions[static_cast<std::size_t>(index)].MissionGoal);
}

CharacterInfoAsset::CharacterInfo ResLoad::GetCharacterInfo(Enums::Character character) const {
    if (!characterInfoAsset) {
        Log::WriteError("GetCharacterInfo without character infos " + Enums::ToString(character));
        // An empty record stands in for the missing one, so callers cannot tell from the result
        // alone that the infos were absent.
        return {};
    }
    return characterInfoAsset->GetCharacterInfo(character);
}

Enums::Character ResLoad::GetCharacterOriginalType(Enums::Character character) const {
    // Asked on every hit: the record is read where it is, not copied.
    if (!characterInfoAsset) {
        Log::WriteError("GetCharacterInfo without character infos " + Enums::ToString(character));
        return character;
    }
    const CharacterInfoAsset::CharacterInfo* info = characterInfoAsset->FindCharacterInfo(character);
    // Follows one step only: if A copies from B and B from C, the answer for A is B. A character
    // without a record, or one that copies from None, is its own original.
    const Enums::Character copied = info ? info->CopyValuesFrom : Enums::Character::None;
    return copied != Enums::Character::None ? copied : character;
}

// -- Linking the tuning

void ResLoad::LinkValuesFromGeneralConfigs() {
    if (characterInfoAsset && GeneralConfigs)
        for (auto& character : characterInfoAsset->Characters)
            for (auto& stunt : character.Stunts) stunt.StuntLevels = GeneralConfigs->FindStuntPrices(stunt.StuntType);
    // The placeholder event system of the start-up is the current one while touches drive the UI.
    if (GeneralConfigs)
        if (engine::EventSystem* events = engine::EventSystem::current())
            events->setPixelDragThreshold(GeneralConfigs->swipeSettings.UiPixelDragThreshold);
    if (DataHandler* data = DataHandler::instance.Get()) {
        // The missions are loaded first, so that the two unlock checks after it run against the
        // current list.
        data->loadMissions();
        data->SafetyCheckMissionUnlocks();
        data->SafetyCheckStuntUnlocks();
    }
}

void ResLoad::LinkSiteValuesFromGeneralConfigs(std::int32_t index, SiteTemplate& siteTemplate) {
    if (!GeneralConfigs) return;
    const auto& sites = GeneralConfigs->siteValues.sites;
    // Entry i - 1 holds site i: the last site of the list is linked too.
    if (index < 1 || index > static_cast<std::int32_t>(sites.size())) return;
    const auto& entry = sites[static_cast<std::size_t>(index - 1)];
    // A mismatch is only reported; the weights are still taken by position. Index 1 reads
    // sites[0], and with five entries index 5 reads sites[4], while index 6 has already been
    // turned away above.
    if (entry.site != siteTemplate.site)
        Log::WriteError("site arrays mismatch at index " + std::to_string(index) + " " + Enums::ToString(siteTemplate.site) +
                        " " + Enums::ToString(entry.site));
    siteTemplate.WeightPickByRandom = entry.WeightPickByRandom;
    siteTemplate.WeightOptionalTransition = entry.WeightOptionalTransition;
    siteTemplate.WeightForcedTransition = entry.WeightForcedTransition;
}

}  // namespace Brivo
