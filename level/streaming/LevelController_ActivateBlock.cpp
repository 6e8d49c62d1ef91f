#include "level/streaming/LevelController_ActivateBlock.h"

#include <string>

#include "app/enums/EnumNames.h"
#include "app/logging/Log.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/combine/MeshCombinerBriv.h"
#include "level/data/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "playerdata/data/DataHandler.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"

namespace Brivo::JobQueueJobs {

namespace {

std::string PathOf(const engine::Transform* t) {
    std::string path;
    for (; t; t = t->parent()) path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return path;
}

std::string VectorText(glm::vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

bool IsTransitionBlock(const BlockGroupSO::BlockTemplate& t) { return t.TransitionBlock; }

}  // namespace

LevelController_ActivateBlock::LevelController_ActivateBlock(std::shared_ptr<Brivo::BlockPromise> promise,
                                                             MovementDirection movement)
    : blockPromise(std::move(promise)), direction(movement) {}

void LevelController_ActivateBlock::PositionBlock(Brivo::BlockPromise& p, MovementDirection movement) {
    LevelManager* level = LevelManager::Instance();
    if (!level || !p.Template) return;
    const float length = p.Template->Length();
    if (movement == MovementDirection::Forward) {
        p.Position = glm::vec3(0.0f, level->BlockGenYPosition, level->zPosForNextBlock);
        level->zPosForNextBlock += length;
    } else {
        std::shared_ptr<Brivo::BlockPromise> root = p.MyJunctionRoot.lock();
        if (root && root->MyJunction && root->MyJunction->AlternativeRouteStatus(movement) == ObjectStatus::Active) {
            p.Position = glm::vec3(root->MyJunction->AlternativeRouteEndXPos(movement), level->BlockGenYPosition,
                                   root->MyJunction->AlternativeRouteStartZPos(movement));
            p.RotationY = root->MyJunction->AlternativeRouteDirectionYAngle(movement);
            root->MyJunction->AlternativeRouteExtended(movement, length);
        } else {
            Varnel::Log::WriteError(std::string("No alternative route found. Should be done when junction is created. null ") +
                                    (root ? "False" : "True"));
            return;
        }
    }
    engine::Log::Info("  blockPromise.Position  " + VectorText(p.Position) + "-------------" + Enums::ToString(movement));
}

void LevelController_ActivateBlock::randomizeObjects(RoadBlock& b) {
    engine::Transform* holder = b.LaneObjectsHolder.Get();
    if (!holder || !b.MyBlockTemplate) return;
    const auto& entries = b.MyBlockTemplate->LaneObjects;
    if (holder->childCount() != entries.size()) return;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].RandomizeLane) randomizeAndSetTransformLanePosition(*holder->GetChild(i), entries[i].Width);
}

void LevelController_ActivateBlock::randomizeAndSetTransformLanePosition(engine::Transform& t, std::uint8_t objectWidth) {
    const auto lane = static_cast<::Enums::LANE>(LevelManager::GetRandomLane(RandomIndex));
    glm::vec3 p = t.localPosition();
    p.x = LevelManager::GetLaneXPos(lane, objectWidth);
    t.setLocalPosition(p);
}

Varnel::JobQueue::UPDATE_STATUS LevelController_ActivateBlock::Update(Varnel::JobQueue&) {
    LevelManager* level = LevelManager::Instance();
    RoadBlock* b = blockPromise ? blockPromise->roadBlock.Get() : nullptr;
    if (!level || !b) {
        Varnel::Log::WriteError("Activated block has no road block");
        State = 0;
        return UPDATE_STATUS::Done;
    }
    if (State == 0) {
        if (b->MyStatus == ObjectStatus::Active) {
            Varnel::Log::WriteError("block already active " + PathOf(b->transform()));
            return UPDATE_STATUS::Done;
        }
        if (direction != MovementDirection::Forward && !b->AlternativeRoute) {
            Varnel::Log::WriteError("Force mark block as AlternativeRoute " + PathOf(b->transform()) + " direction " +
                                    Enums::ToString(direction));
            b->AlternativeRoute = true;
        }
        if (engine::Transform* root = level->Level.Get()) b->transform()->SetParent(root, false);
        b->transform()->SetAsLastSibling();
        randomizeObjects(*b);
        b->gameObject()->SetActive(true);
        const GeneralConfigsAsset* configs = DataHandler::Configs();
        const bool batching = configs && configs->CheckFlag(BOOLEANFLAGS::ObjectBatchingEnabled) &&
                              configs->CheckFlag(BOOLEANFLAGS::ObjectBatchingCombine);
        MeshCombinerBriv* combiner = level->MyMeshCombiner.Get();
        if (b->Combined || !batching || !combiner) {
            State = kFinalState;
            return UPDATE_STATUS::CallAgain;
        }
        b->Combined = true;
        b->CombineOngoing = true;
        State = kWaitCombine;
        if (!b->meshCombineGroupList)
            b->meshCombineGroupList =
                std::make_shared<MeshCombiner::CombineGroupList>(b->transform(), MeshCombiner::CombineFlags::IncludeInactiveMeshes);
        b->meshCombineGroupList->flagSet(MeshCombiner::CombineFlags::IncludeColor, configs->CheckFlag(BOOLEANFLAGS::ObjectBatchingColors));
        combiner->CombineMeshes(b->meshCombineGroupList);
        return UPDATE_STATUS::YieldFrame;
    }
    if (State == kWaitCombine) return WaitForCombine(*b);
    return Finish(*b);
}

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
                    if (!b.ExtraResources) {
                        b.ExtraResources = std::make_unique<std::vector<engine::Ref<engine::SceneObject>>>();
                        b.ExtraResources->reserve(5);
                    }
                    b.ExtraResources->push_back(made->gameObject());
                }
    }
    State = kCombined;
    return UPDATE_STATUS::CallAgain;
}

Varnel::JobQueue::UPDATE_STATUS LevelController_ActivateBlock::Finish(RoadBlock& b) {
    LevelManager* level = LevelManager::Instance();
    const BlockGroupSO::BlockTemplate& t = *blockPromise->Template;
    for (std::size_t i = 0; i < b.MyLaneObjects.size() && i < t.LaneObjects.size(); ++i)
        if (LaneObject* live = b.MyLaneObjects[i].Get(); live && t.LaneObjects[i].ChildObjectType != Enums::LaneObjectType::Collectable_Coin)
            live->Init(!b.AlternativeRoute);
    if (IsTransitionBlock(t)) {
        UsingPredefinedBlocks u = level->UsingPredefinedBlocks(t.Site);
        if (u == UsingPredefinedBlocks::Yes && t.BlockType == Enums::BlockType::SiteEntrance) u = UsingPredefinedBlocks::No;
        if (u != UsingPredefinedBlocks::Yes && (!t.EndOfRoad || t.BlockType == Enums::BlockType::TeleportTransition)) {
            if (t.BlockLength > 8 && !t.GetFlag(BlockFlags::AllowLongTransitionBlock))
                Varnel::Log::WriteError("Transition block length > 8. This might need checking. Block: " +
                                        Enums::ToString(t.BlockIdentifier));
            level->SetBlockGenerationOnHoldUntil(b.transform()->position().z + t.Length());
            level->nextOptionalSiteEntrance = t.TargetSite;
        }
    }
    level->zPosFarActivated = std::max(level->zPosFarActivated, blockPromise->Position.z + t.Length());
    b.ChangeHidableCollectablesVisibility(nullptr);
    b.MyStatus = ObjectStatus::Active;
    State = 0;
    return UPDATE_STATUS::Done;
}

}  // namespace Brivo::JobQueueJobs
