/*
 * Builds one box trigger per LevelTriggers record and lays an instance of the anti-shadow prop
 * over it. The prop is looked up in the cache first and loaded at most once per job, while State
 * moves from 0 to placing, and through loading and back if the cache had nothing. All triggers of
 * the block share the one template. A reused block is left alone.
 */
#include "level/building/Block_InstantiateLevelTriggers.h"

#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "level/building/BlockBuild.h"
#include "level/building/LevelTrigger.h"
#include "playerdata/tables/ThemeInfoAsset.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"

namespace Brivo::JobQueueJobs {

namespace {
// State values beside the starting 0. The order is 0, placing, then loading and placing again when
// the prop has to be fetched.
constexpr std::uint8_t kPlacing = 255;
constexpr std::uint8_t kLoading = 1;
}  // namespace

Varnel::JobQueue::UPDATE_STATUS Block_InstantiateLevelTriggers::Update(Varnel::JobQueue&) {
    RoadBlock* block = MyBlockPromise ? MyBlockPromise->roadBlock.Get() : nullptr;
    if (!block || !MyBlockPromise->Template) {
        Varnel::Log::WriteError("Block_InstantiateLevelTriggers without a road block or template");
        return UPDATE_STATUS::Done;
    }
    // The triggers of a block used again stand as built.
    if (block->Reused) return UPDATE_STATUS::Done;
    const BlockGroupSO::BlockTemplate& t = *MyBlockPromise->Template;
    // Goes round a second time only when State 0 falls through to placing; the other paths return
    // or break.
    for (;;) {
        if (State == 0) {
            antiShadowTemplate = RunContext::Current().Resources().GetPropCached(t.Site, Enums::LaneObjectType::Prop_AntiShadow);
            State = kPlacing;
            // With a next site set, the job gives up the rest of this step and places its first
            // trigger on a later call.
            if (NextSite != Enums::Site::None) return UPDATE_STATUS::CallAgain;
            continue;
        }
        if (State == kLoading) {
            if (_abLoaderTemplate && !_abLoaderTemplate->isDone()) return UPDATE_STATUS::AsyncLoad;
            State = kPlacing;
            // A loader that is missing or brought nothing leaves the template null, and the
            // triggers are then placed without the prop.
            antiShadowTemplate = _abLoaderTemplate ? _abLoaderTemplate->AssetAs<engine::TemplateAsset>() : nullptr;
            _abLoaderTemplate.reset();
            // Cached per site, so a later job for the same site finds it in State 0 and skips the
            // load.
            if (antiShadowTemplate)
                RunContext::Current().Resources().AddPropCached(t.Site, Enums::LaneObjectType::Prop_AntiShadow, antiShadowTemplate);
            return UPDATE_STATUS::CallAgain;
        }
        break;
    }
    const auto count = static_cast<std::int32_t>(t.LevelTriggers.size());
    // Tested before the load, so a block without triggers never requests the prop.
    if (Index >= count) return UPDATE_STATUS::Done;
    // The flag is set before the request, so a failed load is not tried again for each trigger.
    if (!antiShadowTemplate && !triedLoadAntiShadow) {
        triedLoadAntiShadow = true;
        _abLoaderTemplate = RunContext::Current().Resources().LoadBundleAssetAsync<engine::TemplateAsset>(
            ThemeInfoAsset::GetPropPath(t.Site, Enums::LaneObjectType::Prop_AntiShadow), ".prefab", 0, 1, false);
        State = kLoading;
        return UPDATE_STATUS::AsyncLoad;
    }
    const BlockGroupSO::LaneTrigger& record = t.LevelTriggers[static_cast<std::size_t>(Index)];
    engine::Transform* trigger = BlockBuild::MakeEmpty("GameObject", block->LevelTriggersHolder.Get());
    trigger->setLocalPosition(block->ModifyLaneobjectPosition(record.center));
    auto* box = trigger->gameObject()->AddComponent<engine::BoxCollider>();
    auto* levelTrigger = trigger->gameObject()->AddComponent<LevelTrigger>();
    if (!box || !levelTrigger) {
        // A hole the runner cannot detect is worse than none: the trigger is left out.
        Varnel::Log::WriteError("Hole trigger " + std::to_string(Index) + " has no collider or LevelTrigger; skipped. Block " +
                                BlockBuild::BlockName(*MyBlockPromise));
        engine::SceneObject::DestroyImmediate(trigger->gameObject());
    } else {
        box->setIsTrigger(true);
        // The box takes the record's size and the prop takes it as its scale. For a size of (4, 1,
        // 6) the two match if the prop is one unit wide on each axis.
        box->setSize(record.size);
        box->setCenter(glm::vec3(0.0f));
        levelTrigger->GlobalType = Enums::GLOBALTYPE::Hole;
        if (antiShadowTemplate)
            if (engine::SceneObject* shade = antiShadowTemplate->Instantiate(trigger)) {
                shade->transform()->setLocalPosition(glm::vec3(0.0f));
                shade->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
                shade->transform()->setLocalScale(record.size);
            }
    }
    // Counts a trigger that was left out too, so one failure does not hold up the rest.
    ++Index;
    return Index < count ? UPDATE_STATUS::CallAgain : UPDATE_STATUS::Done;
}

}  // namespace Brivo::JobQueueJobs
