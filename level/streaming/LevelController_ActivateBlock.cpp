/*
 * Takes a built block through its last steps, one Update call at a time. State 0 hangs it under
 * the level root, draws lanes, shows it and may hand its meshes to the combiner; kWaitCombine then
 * yields frames until that request is over. The remaining states lead to Finish, which prepares
 * lane objects, holds generation at a transition and sets the Active status. PositionBlock stands
 * apart from the states: it runs when the promise is committed, and Finish later relies on the
 * Position it wrote.
 */
#include "level/streaming/LevelController_ActivateBlock.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "core/resources/AssetKeys.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/building/LevelTrigger.h"
#include "level/combine/MeshCombinerBriv.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "playerdata/data/DataHandler.h"
#include "level/road/BlockPool.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"

namespace Brivo::JobQueueJobs {

namespace {

// Walks up through the parents and puts each name in front, so a coin under a holder in a block
// reads "Block/Holder/Coin". A null transform gives an empty string.
std::string PathOf(const engine::Transform* t) {
    std::string path;
    for (; t; t = t->parent()) path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return path;
}

bool IsTransitionBlock(const BlockGroupSO::BlockTemplate& t) { return t.TransitionBlock; }

// The teleport's portal shows the site it leads to, and the wormhole it opens comes with it.
void DressPortal(Varnel::JobQueue& queue, LaneObject& portal, Enums::Site target) {
    engine::Transform* t = portal.transform();
    const LevelTrigger* trigger = portal.gameObject()->GetComponentInChildren<LevelTrigger>(true);
    if (!trigger) {
        Varnel::Log::WriteError("LevelTrigger not found " + PathOf(t));
        return;
    }
    // The caller passes in each Obstacle_Trigger object of a teleport block, so triggers of
    // another kind are expected here and leave without an error.
    if (trigger->GlobalType != Enums::GLOBALTYPE::Trigger_SiteChangeTeleport) return;
    engine::Transform* graphics = portal.LaneObjectGraphics.Get();
    if (!graphics) {
        Varnel::Log::WriteError("graphics not linked " + PathOf(t));
        return;
    }
    if (graphics->childCount() < 1) {
        Varnel::Log::WriteError("bad child count for teleport trigger " + std::to_string(graphics->childCount()) + " " + PathOf(t));
        return;
    }
    // Only the first child of the graphics is searched, and the component must sit on that child
    // itself. This is why the child count is checked first.
    auto* renderer = graphics->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        Varnel::Log::WriteError("MeshRenderer not found " + PathOf(t));
        return;
    }
    static const int portalTheme = engine::Shader::PropertyToID("_PortalThemeTex");
    RunResources& resources = RunContext::Current().Resources();
    auto image = resources.LoadBundleAssetAsync<engine::Texture2D>("textures/portal images/" + Enums::ToString(target), ".png", 1, 3, false);
    // Neither asset need be loaded at this point: the texture and the wormhole are each handed to
    // a queued job, so the portal can be live before its picture appears.
    queue.AddToQueue(resources.LoadAndSetTexture(image, renderer->material(), portalTheme), true);
    auto wormhole = resources.LoadBundleAssetAsync<engine::TemplateAsset>(AssetKeys::EffectTemplatePath(EffectTemplates::WormholeCanvas),
                                                                          ".prefab", 0, 1, false);
    queue.AddToQueue(resources.LoadAndInstantiate(wormhole, t, t->position(), glm::quat(1, 0, 0, 0), glm::vec3(1.0f), false, false),
                     true);
}

}  // namespace

LevelController_ActivateBlock::LevelController_ActivateBlock(std::shared_ptr<Brivo::BlockPromise> promise,
                                                             MovementDirection movement)
    : blockPromise(std::move(promise)), direction(movement) {}

// A forward block takes the level's next free z and then moves it on by its own length: with
// zPosForNextBlock at 120 and a length of 8, the block lies at 120 and the next one at 128. A side
// block takes its place from the junction's route instead and leaves zPosForNextBlock alone.
void LevelController_ActivateBlock::PositionBlock(Brivo::BlockPromise& p, MovementDirection movement) {
    LevelManager* level = LevelManager::Instance();
    if (!level || !p.Template) return;
    const float length = p.Template->Length();
    if (movement == MovementDirection::Forward) {
        p.Position = glm::vec3(0.0f, level->BlockGenYPosition, level->zPosForNextBlock);
        level->zPosForNextBlock += length;
    } else {
        // The promise holds its junction only weakly, so the root may be gone by now. The lock
        // keeps it alive for the reads below.
        std::shared_ptr<Brivo::BlockPromise> root = p.MyJunctionRoot.lock();
        if (root && root->MyJunction && root->MyJunction->AlternativeRouteStatus(movement) == ObjectStatus::Active) {
            p.Position = glm::vec3(root->MyJunction->AlternativeRouteEndXPos(movement), level->BlockGenYPosition,
                                   root->MyJunction->AlternativeRouteStartZPos(movement));
            p.RotationY = root->MyJunction->AlternativeRouteDirectionYAngle(movement);
            // Comes after the reads of x, z and angle, because it moves the route on by this
            // block's length; called earlier, the block would be placed from the route as already
            // extended.
            root->MyJunction->AlternativeRouteExtended(movement, length);
        } else {
            // The word at the end tells the cases apart: "True" means the root promise itself is
            // gone, "False" that it exists but has no junction or no active route on this side.
            Varnel::Log::WriteError(std::string("No alternative route found. Should be done when junction is created. null ") +
                                    (root ? "False" : "True"));
            return;
        }
    }
    // Written in place: one line per block laid.
    char line[160];
    const int n = std::snprintf(line, sizeof line, "  blockPromise.Position  (%f, %f, %f)-------------%s", p.Position.x, p.Position.y,
                                p.Position.z, Enums::ToString(movement).c_str());
    // snprintf returns the length the full text would have had, not what fitted. A result of 200
    // is therefore cut to 159, the characters really in the buffer, and a negative result logs an
    // empty line.
    engine::Log::Info(std::string_view(line, n > 0 ? std::min(static_cast<std::size_t>(n), sizeof line - 1) : 0));
}

// Child i of the holder is taken to be entry i of the template. If the counts differ that pairing
// can't be trusted, so no object is moved and the lanes stay as they were built.
void LevelController_ActivateBlock::randomizeObjects(RoadBlock& b) {
    engine::Transform* holder = b.LaneObjectsHolder.Get();
    if (!holder || !b.MyBlockTemplate) return;
    const auto& entries = b.MyBlockTemplate->LaneObjects;
    if (holder->childCount() != entries.size()) return;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].RandomizeLane) randomizeAndSetTransformLanePosition(*holder->GetChild(i), entries[i].Width);
}

// Changes only the local x; height and place along the block are kept. The object's width goes
// into the lookup because x depends on it as well as on the lane.
void LevelController_ActivateBlock::randomizeAndSetTransformLanePosition(engine::Transform& t, std::uint8_t objectWidth) {
    const auto lane = static_cast<::Enums::LANE>(LevelManager::GetRandomLane(RandomIndex));
    glm::vec3 p = t.localPosition();
    p.x = LevelManager::GetLaneXPos(lane, objectWidth);
    t.setLocalPosition(p);
}

Varnel::JobQueue::UPDATE_STATUS LevelController_ActivateBlock::Update(Varnel::JobQueue& jobQueue) {
    LevelManager* level = LevelManager::Instance();
    RoadBlock* b = blockPromise ? blockPromise->roadBlock.Get() : nullptr;
    if (!level || !b) {
        Varnel::Log::WriteError("Activated block has no road block");
        State = 0;
        return UPDATE_STATUS::Done;
    }
    if (State == 0) {
        // Guards against a second activation, which would draw the lanes anew on a block the
        // player may already see.
        if (b->MyStatus == ObjectStatus::Active) {
            Varnel::Log::WriteError("block already active " + PathOf(b->transform()));
            return UPDATE_STATUS::Done;
        }
        if (direction != MovementDirection::Forward && !b->AlternativeRoute) {
            Varnel::Log::WriteError("Force mark block as AlternativeRoute " + PathOf(b->transform()) + " direction " +
                                    Enums::ToString(direction));
            // Has to be right before Finish runs, since Finish passes the flag to Init for the
            // lane objects and RemoveOne of the site change reads it when counting distance.
            b->AlternativeRoute = true;
        }
        if (engine::Transform* root = level->Level.Get()) b->transform()->SetParent(root, false);
        b->transform()->SetAsLastSibling();
        // Lanes are drawn before the block is shown and before its meshes go to the combiner, so
        // that an object isn't moved after its mesh was handed over.
        randomizeObjects(*b);
        b->gameObject()->SetActive(true);
        const GeneralConfigsAsset* configs = DataHandler::Configs();
        const bool batching = configs && configs->CheckFlag(BOOLEANFLAGS::ObjectBatchingEnabled) &&
                              configs->CheckFlag(BOOLEANFLAGS::ObjectBatchingCombine);
        MeshCombinerBriv* combiner = level->MyMeshCombiner.Get();
        // A block combined in an earlier use goes straight to Finish, as does one for which either
        // batching flag is off or no combiner exists.
        if (b->Combined || !batching || !combiner) {
            State = kFinalState;
            return UPDATE_STATUS::CallAgain;
        }
        // Set when the combine is asked for, not when it succeeds. A block whose combine fails is
        // thus not sent again on a later activation while this flag stays set.
        b->Combined = true;
        b->CombineOngoing = true;
        State = kWaitCombine;
        if (!b->meshCombineGroupList)
            b->meshCombineGroupList = MeshCombiner::NewRequest(combiner, b->transform(), MeshCombiner::CombineFlags::IncludeInactiveMeshes);
        // Written on each submission, also for a request that already existed, so the colour
        // setting follows the current configuration.
        b->meshCombineGroupList->flagSet(MeshCombiner::CombineFlags::IncludeColor, configs->CheckFlag(BOOLEANFLAGS::ObjectBatchingColors));
        combiner->CombineMeshes(b->meshCombineGroupList);
        return UPDATE_STATUS::YieldFrame;
    }
    if (State == kWaitCombine) return WaitForCombine(*b);
    // Both kCombined and kFinalState arrive here; they differ only in whether a combine was waited
    // for.
    return Finish(jobQueue, *b);
}

// Yields a frame while the request is open and its combiner lives. Success, failure and a lost
// combiner all move on to kCombined, so the block becomes Active in each case and failures only
// leave a log entry.
Varnel::JobQueue::UPDATE_STATUS LevelController_ActivateBlock::WaitForCombine(RoadBlock& b) {
    MeshCombiner::CombineGroupList* request = b.meshCombineGroupList.get();
    // The combiner ends every request it took; one it can no longer end (gone with the combiner)
    // is given up here, so the block never waits for ever.
    if (request && !request->IsDone() && request->meshCombiner.Get()) return UPDATE_STATUS::YieldFrame;
    b.CombineOngoing = false;
    if (!request || !request->IsDone()) {
        Varnel::Log::WriteError("Combine of " + PathOf(b.transform()) + " lost its combiner; the block stays uncombined");
    } else if (request->Failed()) {
        Varnel::Log::WriteError("Combine of " + PathOf(b.transform()) + " failed (" + request->failure + "); the block stays uncombined");
    } else {
        for (const auto& group : request->listGroups)
            for (const auto& output : group.ListOutput)
                if (engine::Transform* made = output.ParentTransform.Get()) {
                    // The list is created with the first combined object, so a block without any
                    // output keeps a null pointer here.
                    if (!b.ExtraResources) {
                        b.ExtraResources = std::make_unique<std::vector<engine::Ref<engine::SceneObject>>>();
                        b.ExtraResources->reserve(5);
                    }
                    b.ExtraResources->push_back(made->gameObject());
                }
    }
    // The request holds copies of every source mesh and of the combined ones: not needed once over.
    b.meshCombineGroupList.reset();
    State = kCombined;
    return UPDATE_STATUS::CallAgain;
}

Varnel::JobQueue::UPDATE_STATUS LevelController_ActivateBlock::Finish(Varnel::JobQueue& jobQueue, RoadBlock& b) {
    LevelManager* level = LevelManager::Instance();
    const BlockGroupSO::BlockTemplate& t = *blockPromise->Template;
    // Built and combined, not yet touched by the run: what a parked block is put back to.
    if (!b.Reused && b.BuiltState.empty() && BlockPool::Poolable(t))
        b.BuiltState.Capture(*b.transform(), &BlockPool::NotBuilt);
    b.Reused = false;
    // Stops at the shorter of the two lists and steps over objects that no longer exist. Coins are
    // left out, and objects on a side route get false.
    for (std::size_t i = 0; i < b.MyLaneObjects.size() && i < t.LaneObjects.size(); ++i)
        if (LaneObject* live = b.MyLaneObjects[i].Get(); live && t.LaneObjects[i].ChildObjectType != Enums::LaneObjectType::Collectable_Coin)
            live->Init(!b.AlternativeRoute);
    if (IsTransitionBlock(t)) {
        UsingPredefinedBlocks u = level->UsingPredefinedBlocks(t.Site);
        // A site entrance is treated as not predefined, so it passes the next test even where the
        // site uses predefined blocks.
        if (u == UsingPredefinedBlocks::Yes && t.BlockType == Enums::BlockType::SiteEntrance) u = UsingPredefinedBlocks::No;
        // An end of road doesn't hold generation here unless it is a teleport.
        if (u != UsingPredefinedBlocks::Yes && (!t.EndOfRoad || t.BlockType == Enums::BlockType::TeleportTransition)) {
            if (t.BlockLength > 8 && !t.GetFlag(BlockFlags::AllowLongTransitionBlock))
                Varnel::Log::WriteError("Transition block length > 8. This might need checking. Block: " +
                                        Enums::ToString(t.BlockIdentifier));
            // The hold reaches to the far end of this block: at z 240 with a length of 8 it is
            // 248. The length warning above doesn't prevent it. A site change lifts the hold by
            // setting it to minus infinity.
            level->SetBlockGenerationOnHoldUntil(b.transform()->position().z + t.Length());
            level->nextOptionalSiteEntrance = t.TargetSite;
        }
    }
    if (t.BlockType == Enums::BlockType::TeleportTransition)
        for (const engine::Ref<LaneObject>& live : b.MyLaneObjects)
            if (LaneObject* portal = live.Get(); portal && portal->ObjectType == Enums::LaneObjectType::Obstacle_Trigger)
                DressPortal(jobQueue, *portal, t.TargetSite);
    // The maximum keeps the mark from moving back when a nearer block is activated later: with the
    // mark at 300, a block ending at 280 leaves it at 300.
    level->zPosFarActivated = std::max(level->zPosFarActivated, blockPromise->Position.z + t.Length());
    b.ChangeHidableCollectablesVisibility(nullptr);
    // Set last, once the objects and the level's marks are ready; from here on state 0 refuses the
    // block.
    b.MyStatus = ObjectStatus::Active;
    State = 0;
    return UPDATE_STATUS::Done;
}

}  // namespace Brivo::JobQueueJobs
