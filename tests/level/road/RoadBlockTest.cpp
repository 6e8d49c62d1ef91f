// Promises and road blocks: when a promise counts as activated, its length, junction routes and
// their states, a road block's name and status from its promise, what its destruction or parking
// clears, and how its collectables go back to their pools (and only those) when it is left.
#include <gtest/gtest.h>

#include "core/pool/ObjectPool.h"
#include "engine/scene/TemplateFormat.h"
#include "level/objects/LaneObject.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "tests/level/blocks/BlockTestKit.h"

namespace {

using namespace blocktest;
using Brivo::BlockPromise;
using Brivo::LaneObject;
using Brivo::MovementDirection;
using Brivo::ObjectStatus;
using Brivo::RoadBlock;
using Template = BlockGroupSO::BlockTemplate;

// Builds a template without pieces, props, objects or triggers; tests change the fields they need
// afterwards. Length counts pieces of 6 m, so the default 5 makes 30 m.
std::shared_ptr<Template> MakeTemplate(BlockType type = BlockType::Default, std::int32_t length = 5,
                                       Brivo::BlockIdentifier id = Brivo::BlockIdentifier::MINITO_002_A_Emp) {
    return std::make_shared<Template>(Site::MiniScene_MiniTown, id, type, Site::None, Site::None, BlockDifficulty::Easy, 0, 0, false,
                                      Brivo::BlockFlags::None, length, std::vector<BlockGroupSO::LanePiece>{}, std::vector<std::int32_t>{},
                                      std::vector<BlockGroupSO::Prop>{}, std::vector<BlockGroupSO::LaneObject>{},
                                      std::vector<BlockGroupSO::LaneTrigger>{});
}

class Road : public LevelFixture {
protected:
    // Links both ways: the promise points to the block before SetData binds the block to the
    // promise. Tests that reuse a block keep the same order.
    RoadBlock* MakeBlock(const std::shared_ptr<BlockPromise>& promise) {
        auto* block = engine::SceneObject::Create("Block")->AddComponent<RoadBlock>();
        promise->roadBlock = block;
        block->SetData(promise);
        return block;
    }
};

// -- Promises

TEST_F(Road, APromiseIsActivatedOnceItsBlockIsPastLoaded) {
    auto promise = std::make_shared<BlockPromise>(MakeTemplate());
    // No block is attached yet, which counts as not activated and must not fail.
    EXPECT_FALSE(promise->Activated());
    RoadBlock* block = MakeBlock(promise);
    for (ObjectStatus s : {ObjectStatus::None, ObjectStatus::Ready, ObjectStatus::Loaded, ObjectStatus::Active, ObjectStatus::ToBePooled,
                           ObjectStatus::ToBeDestoyed}) {
        SCOPED_TRACE(Brivo::Enums::ToString(s));
        block->MyStatus = s;
        // The rule rests on the numeric order of ObjectStatus, so inserting or moving an
        // enumerator can change which blocks count as activated. The statuses for blocks about to
        // be pooled or destroyed still count.
        EXPECT_EQ(promise->Activated(), static_cast<int>(s) >= static_cast<int>(ObjectStatus::Active));
    }
}

// The speed step is read when the promise is constructed, and falls back to 1 when there is no
// level manager.
TEST_F(Road, APromiseTakesTheLevelsSpeedStepAndCountsInsertedMetres) {
    level->BlockGenSpeedIncrease = 4;
    BlockPromise promise(MakeTemplate(BlockType::Default, 5));
    EXPECT_EQ(promise.speed, 4);
    promise.extraDistanceAdded = 24;
    // 5 pieces * 6 m + 24 m inserted = 54 m.
    EXPECT_FLOAT_EQ(promise.Distance(), 54);
    Brivo::LevelManager::SetInstance(nullptr);
    EXPECT_EQ(BlockPromise(MakeTemplate()).speed, 1);
}

TEST_F(Road, JunctionRoutesOpenExtendAndAreTakenOnlyWhenActive) {
    auto junction = std::make_shared<BlockPromise>(MakeTemplate(BlockType::Junction_LeftAndRight));
    // Reserving marks only the listed directions as Loading. A route becomes Active when
    // CreateAlternativeRoute gives it a place, and only then can it be extended or taken.
    junction->ReserveJunction({MovementDirection::Left, MovementDirection::Right});
    // The root of a reserved junction is the promise itself. It is held weakly, so the promise
    // does not keep itself alive, and the promise must be owned by a shared_ptr.
    EXPECT_EQ(junction->MyJunctionRoot.lock(), junction);
    auto& routes = *junction->MyJunction;
    EXPECT_EQ(routes.AlternativeRouteStatus(MovementDirection::Left), ObjectStatus::Loading);
    EXPECT_EQ(routes.AlternativeRouteStatus(MovementDirection::Up), ObjectStatus::None);

    // Not yet created: extending and taking are refused.
    routes.AlternativeRouteExtended(MovementDirection::Left, 30);
    EXPECT_TRUE(log.Has("Tried to extend route with status: Loading"));
    // A refused call returns 0, and so does the valid one further down, so the return value alone
    // does not tell them apart; the log does.
    EXPECT_FLOAT_EQ(routes.AlternativeRouteTaken(MovementDirection::Left), 0);
    EXPECT_TRUE(log.Has("Tried to take route with status: Loading"));

    junction->CreateAlternativeRoute(MovementDirection::Left, 12, 40);
    junction->CreateAlternativeRoute(MovementDirection::Right, 12, 40);
    // A second creation is refused, so 99 must not replace the 12 and 40 given first. The start z
    // of 40 checked below confirms it.
    junction->CreateAlternativeRoute(MovementDirection::Left, 99, 99);
    EXPECT_TRUE(log.Has("Tried to create alternative route when object status was: Active"));
    EXPECT_FLOAT_EQ(routes.AlternativeRouteDirectionYAngle(MovementDirection::Left), -90);
    EXPECT_FLOAT_EQ(routes.AlternativeRouteDirectionYAngle(MovementDirection::Right), 90);
    EXPECT_FLOAT_EQ(routes.AlternativeRouteStartZPos(MovementDirection::Left), 40);

    routes.AlternativeRouteExtended(MovementDirection::Left, 30);
    routes.AlternativeRouteExtended(MovementDirection::Right, 18);
    // Distances are stored signed: left routes run towards negative x. The end adds the 12 m
    // sideways start to the extension, so left ends at -(12 + 30) = -42 and right at 12 + 18 = 30.
    EXPECT_FLOAT_EQ(routes.AlternativeRoutes[0].XDistance, -30);
    EXPECT_FLOAT_EQ(routes.AlternativeRouteEndXPos(MovementDirection::Left), -42);
    EXPECT_FLOAT_EQ(routes.AlternativeRouteEndXPos(MovementDirection::Right), 30);

    // The junction starts at z 0 and its routes 40 m in, 12 m aside: once turned, the left route
    // runs on from the junction's start, and the next block follows its 30 m.
    EXPECT_FLOAT_EQ(routes.AlternativeRouteTaken(MovementDirection::Left), 0);
    // Taking a route also moves the level's own positions, both for the next block and for the
    // farthest activated point: 0 + 30 = 30.
    EXPECT_FLOAT_EQ(level->zPosForNextBlock, 30);
    EXPECT_FLOAT_EQ(level->zPosFarActivated, 30);

    routes.SetBlockGenY(MovementDirection::Right, 8);
    EXPECT_FLOAT_EQ(routes.AlternativeRouteBlockGenY(MovementDirection::Right), 8);
    // Asking for a direction that was not reserved gives 0 and a log entry, not a crash.
    EXPECT_FLOAT_EQ(routes.AlternativeRouteBlockGenY(MovementDirection::Up), 0);
    EXPECT_TRUE(log.Has("No alternative route was found with direction: Up"));
    EXPECT_FLOAT_EQ(routes.AlternativeRouteTaken(MovementDirection::Up), 0);
    EXPECT_TRUE(log.Has("Invalid route found with direction: Up"));
    junction->CreateAlternativeRoute(MovementDirection::Forward, 1, 1);
    EXPECT_TRUE(log.Has("No route for direction: Forward"));
}

// -- Road blocks

TEST_F(Road, BlocksAreNamedByIdentifierCountAndMirror) {
    // SetData raises the counter first and then uses it in the name, so a counter of 3 gives 4 for
    // this block and 5 for the next.
    level->ActivatedBlocksCounter = 3;
    auto mirrored = MakeTemplate();
    mirrored->Mirrored = true;
    // The block gets one slot for each lane object record, which keeps slot and record indices in
    // step.
    mirrored->LaneObjects.resize(3);
    auto promise = std::make_shared<BlockPromise>(mirrored);
    RoadBlock* block = MakeBlock(promise);
    EXPECT_EQ(block->gameObject()->name(), "Block_MINITO_002_A_Emp_4_mirror");
    EXPECT_EQ(block->MyStatus, ObjectStatus::Ready);
    EXPECT_EQ(block->MyBlockPromise, promise);
    EXPECT_EQ(block->MyLaneObjects.size(), 3u);
    // Both blocks share this template. The flag is read when SetData names a block, so changing it
    // affects only the second one.
    mirrored->Mirrored = false;
    EXPECT_EQ(MakeBlock(std::make_shared<BlockPromise>(mirrored))->gameObject()->name(), "Block_MINITO_002_A_Emp_5");
}

// DontPool is lifted from a plain template when its block is destroyed, but a starting block or a
// transition keeps it. The promise, its junction and the block's extra resources are let go in all
// three cases.
TEST_F(Road, DestroyingABlockUnbindsItsPromiseAndFreesPlainTemplates) {
    struct Case {
        const char* name;
        BlockType type;
        bool transition;
        bool stillDontPool;
    };
    for (const Case& c : {Case{"plain level block", BlockType::Default, false, false},
                          Case{"starting block", BlockType::StartingBlock, false, true},
                          Case{"transition", BlockType::Default, true, true}}) {
        SCOPED_TRACE(c.name);
        auto t = MakeTemplate(c.type);
        t->DontPool = true;
        t->TransitionBlock = c.transition;
        auto promise = std::make_shared<BlockPromise>(t);
        // Reserved so that there is a junction and a root to clear; otherwise the checks on them
        // would pass without proving anything.
        promise->ReserveJunction({MovementDirection::Right});
        RoadBlock* block = MakeBlock(promise);
        block->AlternativeRoute = true;
        // Created apart from the block, not as its child, so only the block's own clean-up through
        // ExtraResources can remove it.
        auto* combined = engine::SceneObject::Create("Combined mesh");
        block->ExtraResources = std::make_unique<std::vector<engine::Ref<engine::SceneObject>>>();
        block->ExtraResources->push_back(combined);
        engine::Ref<engine::SceneObject> combinedRef = combined;
        engine::SceneObject::DestroyImmediate(block->gameObject());
        // Carries out destructions still queued for the end of the frame; the references checked
        // below turn false only once their objects are gone.
        engine::Frame::FlushDestroyed();
        EXPECT_FALSE(promise->roadBlock);
        EXPECT_FALSE(promise->MyJunction);
        EXPECT_TRUE(promise->MyJunctionRoot.expired());
        EXPECT_EQ(t->DontPool, c.stillDontPool);
        EXPECT_FALSE(combinedRef);
    }
}

// A junction or entrance left behind is parked: it lets go of its promise and the routes its junction
// opened, as a destroyed block does, so its next use opens routes of its own; a transition stays out
// of the fallback choice; and it is laid again, named and bound anew.
TEST_F(Road, AParkedJunctionOrEntranceLetsGoOfItsRoadAndIsBoundAnew) {
    struct Case {
        const char* name;
        BlockType type;
        std::vector<MovementDirection> routes;
    };
    for (const Case& c : {Case{"junction to the right", BlockType::Junction_Right, {MovementDirection::Right}},
                          Case{"junction both ways", BlockType::Junction_LeftAndRight, {MovementDirection::Left, MovementDirection::Right}},
                          Case{"site entrance", BlockType::SiteEntrance, {}}, Case{"ramp down", BlockType::LowLaneEntrance, {}}}) {
        SCOPED_TRACE(c.name);
        auto t = MakeTemplate(c.type);
        t->TransitionBlock = true;
        t->DontPool = true;
        auto promise = std::make_shared<BlockPromise>(t);
        // Only the junction rows reserve routes. The entrance rows show that parking also works
        // for a promise that has none.
        if (!c.routes.empty()) promise->ReserveJunction(c.routes);
        RoadBlock* block = MakeBlock(promise);
        block->AlternativeRoute = true;
        engine::SceneObject::Create("Lane piece")->transform()->SetParent(block->transform(), false);
        // Taken after the lane piece is attached, so that the captured state includes it.
        block->BuiltState.Capture(*block->transform());
        block->MyStatus = ObjectStatus::Active;
        block->gameObject()->SetActive(false);

        ASSERT_TRUE(level->ParkedBlocks.Park(*block));
        EXPECT_EQ(block->MyStatus, ObjectStatus::Pooled);
        EXPECT_FALSE(block->MyBlockPromise);
        EXPECT_FALSE(block->AlternativeRoute);
        EXPECT_FALSE(promise->roadBlock);
        EXPECT_FALSE(promise->MyJunction);
        EXPECT_TRUE(promise->MyJunctionRoot.expired());
        // Parking leaves DontPool set on a transition, just as destroying one does.
        EXPECT_TRUE(t->DontPool);

        // The very same block comes back, not a new one. ASSERT guards the rebinding that follows.
        ASSERT_EQ(level->ParkedBlocks.Take(*t, false), block);
        // A fresh promise on the same template: the old one has lost its block and junction, and
        // it must not be bound again.
        auto next = std::make_shared<BlockPromise>(t);
        next->roadBlock = block;
        block->SetData(next);
        EXPECT_EQ(block->MyBlockPromise, next);
        EXPECT_EQ(block->MyStatus, ObjectStatus::Ready);
        // The number is read from the level because the counter runs on through all four cases.
        EXPECT_EQ(block->gameObject()->name(), "Block_MINITO_002_A_Emp_" + std::to_string(level->ActivatedBlocksCounter));
        engine::SceneObject::DestroyImmediate(block->gameObject());
    }
}

// Mirroring negates x in positions and y in Euler angles; the other components pass through
// unchanged.
TEST_F(Road, MirroredBlocksTurnLaneXAndYRotation) {
    auto* block = engine::SceneObject::Create("Block")->AddComponent<RoadBlock>();
    block->LaneObjectPosMult = -1;
    EXPECT_EQ(block->ModifyLaneobjectPosition({2, 3, 4}), glm::vec3(-2, 3, 4));
    EXPECT_EQ(block->ModifyLaneobjectRotationEuler({10, 90, 5}), glm::vec3(10, -90, 5));
    EXPECT_EQ(RoadBlock::GetLaneWithLaneIndex(3, 0), ::Enums::LANE::Left);
    EXPECT_EQ(RoadBlock::GetLaneWithLaneIndex(3, 2), ::Enums::LANE::Right);
    // A lane count that is not handled falls back to the middle lane and reports it, so callers
    // still get a usable lane.
    EXPECT_EQ(RoadBlock::GetLaneWithLaneIndex(4, 2), ::Enums::LANE::Middle);
    EXPECT_TRUE(log.Has("Unhandled lane count 4 index 2"));
}

TEST_F(Road, GroupChildrenStandInARowBehindTheirParent) {
    auto* block = engine::SceneObject::Create("Block")->AddComponent<RoadBlock>();
    BlockGroupSO::LaneObject record;
    record.ChildrenZBounds = 2;
    record.ParentZBounds = 3;
    record.ChildObjectExtraOffset = 0.5f;
    engine::Transform* child = engine::SceneObject::Create("Child")->transform();
    struct Case {
        Brivo::LaneObjectGroupType type;
        float z;
    };
    // Child 2: row 2*2 + 1 (+ 3 parent) + extra 0.5 per gap (k, or k + 1 behind a parent).
    for (const Case& c : {Case{Brivo::LaneObjectGroupType::Group, 2 * 2 + 1 + 0.5f * 2},
                          Case{Brivo::LaneObjectGroupType::GroupWithParent, 2 * 2 + 1 + 3 + 0.5f * 3}}) {
        record.GroupType = c.type;
        // The last argument is the child's index. Child and record are reused for both cases, so
        // each call has to set the position outright: 4 + 1 + 1 = 6 without a parent, 4 + 1 + 3 +
        // 1.5 = 9.5 behind one.
        block->SetupLaneObject(false, child, record, 0, Site::MiniScene_MiniTown, 0, 10, true, 2);
        EXPECT_FLOAT_EQ(child->localPosition().z, c.z) << static_cast<int>(c.type);
    }
}

// The field values are names of child objects, which instantiation turns into references.
// MyTransform is not listed among the fields, yet it must be set as well.
TEST_F(Road, TheEmptyBlockTemplateReadsItsHolders) {
    const nlohmann::json node = nlohmann::json::parse(R"({"name": "Block", "components": [
        {"type": "RoadBlock", "fields": {"LaneHolder": "Lanes", "PropsHolder": "Props"}}],
      "children": [{"name": "Lanes"}, {"name": "Props"}]})");
    engine::SceneObject* made = engine::TemplateFormat::Instantiate(node, "Block", nullptr, false);
    ASSERT_TRUE(made) << log.All();
    auto* block = made->GetComponent<RoadBlock>();
    ASSERT_TRUE(block);
    ASSERT_TRUE(block->LaneHolder);
    EXPECT_EQ(block->LaneHolder->gameObject()->name(), "Lanes");
    EXPECT_EQ(block->PropsHolder->gameObject()->name(), "Props");
    EXPECT_EQ(block->MyTransform.Get(), made->transform());
}

// -- Collectables back to their pools

class Collectables : public Road {
protected:
    void SetUp() override {
        Road::SetUp();
        engine::SceneObject* templ = engine::SceneObject::Create("Coin template");
        templ->SetActive(false);
        pool = std::make_unique<Varnel::Base::ObjectPool>(templ->transform(), "Collectable_Coin", 8);
        auto t = MakeTemplate();
        // The records must be complete before MakeBlock, because SetData sizes the block's slots
        // from them. The slots are then filled by hand, in the same order.
        t->LaneObjects.resize(3);
        t->LaneObjects[0].ObjectType = LaneObjectType::Collectable_Coin;
        t->LaneObjects[1].ObjectType = LaneObjectType::Obstacle_H1;
        // For a group, ChildObjectType says what the children are. The row's parent is not pooled
        // itself and has to stay in the block.
        t->LaneObjects[2].GroupType = Brivo::LaneObjectGroupType::Group;
        t->LaneObjects[2].ChildObjectType = LaneObjectType::Collectable_Coin10x;
        t->LaneObjects[2].ChildObjectCount = 3;
        block = MakeBlock(std::make_shared<BlockPromise>(t));
        block->MyLaneObjects[0] = Pooled();
        block->MyLaneObjects[1] = Unpooled("Obstacle");
        LaneObject* row = Unpooled("Coin row");
        for (int i = 0; i < 3; ++i) row->MyChildObjects.push_back(Pooled());
        block->MyLaneObjects[2] = row;
        block->ExtraCollectables = std::make_unique<std::vector<Varnel::Base::ObjectPool::ItemReference>>();
        block->ExtraCollectables->push_back(pool->TakeItemReference(true));
        block->CountRegularCoins = 4;
    }
    // MyPoolItem is the link that lets a lane object find its way back to the pool; objects from
    // Unpooled lack it.
    LaneObject* Pooled() {
        auto item = pool->TakeItem(true);
        auto* lane = item->GetTransform()->gameObject()->AddComponent<LaneObject>();
        lane->MyPoolItem = item;
        return lane;
    }
    static LaneObject* Unpooled(const char* name) { return engine::SceneObject::Create(name)->AddComponent<LaneObject>(); }
    // Counts what is out of the pool at the moment, whichever slot or list holds it.
    int Taken() const { return static_cast<int>(pool->AliveObjects.size()); }

    std::unique_ptr<Varnel::Base::ObjectPool> pool;
    RoadBlock* block = nullptr;
};

// With true the call only looks: it returns 0 and changes no slot, list or counter.
TEST_F(Collectables, CheckingForMissedOnesLeavesEverythingInPlace) {
    EXPECT_EQ(block->ReturnCollectablesToPool(true), 0);
    EXPECT_EQ(Taken(), 5);
    EXPECT_TRUE(block->MyLaneObjects[0]);
    EXPECT_TRUE(block->ExtraCollectables);
    EXPECT_EQ(block->CountRegularCoins, 4);
}

TEST_F(Collectables, LeavingTheBlockReturnsCollectablesOnly) {
    LaneObject* obstacle = block->MyLaneObjects[1].Get();
    // The result is 4 although five items go back. The lone coin and the row's three make 4, the
    // extra item is not in that number, and CountRegularCoins is 4 here as well.
    EXPECT_EQ(block->ReturnCollectablesToPool(false), 4);
    EXPECT_EQ(Taken(), 0);
    EXPECT_FALSE(block->MyLaneObjects[0]);
    EXPECT_EQ(block->MyLaneObjects[1].Get(), obstacle);
    // The row object itself stays; only its children's references are emptied, so nothing in the
    // block points at items that are back in the pool.
    for (const auto& child : block->MyLaneObjects[2]->MyChildObjects) EXPECT_FALSE(child);
    // The list of extras is emptied but not released, so it can be filled again.
    ASSERT_TRUE(block->ExtraCollectables);
    EXPECT_TRUE(block->ExtraCollectables->empty());
    EXPECT_EQ(block->CountRegularCoins, 0);
    // A second call finds nothing more to return.
    EXPECT_EQ(block->ReturnCollectablesToPool(false), 0);
}

// The record at index 0 says coin, but the object put there has no pool item. It cannot be
// returned, so it must be destroyed instead of being left in the scene.
TEST_F(Collectables, ACollectableWithoutPoolIsDestroyedAndReported) {
    LaneObject* stray = Unpooled("Stray coin");
    // This reference turns false once its object is destroyed, whereas the raw pointer would be
    // left dangling.
    engine::Ref<engine::SceneObject> strayObject = stray->gameObject();
    block->MyLaneObjects[0] = stray;
    block->ReturnCollectablesToPool(false);
    // The destruction is queued, so the object is checked only after the flush.
    engine::Frame::FlushDestroyed();
    EXPECT_FALSE(strayObject);
    // The report gives both the object's and the block's name. The number is 1 because SetUp's
    // block is the first one named in this test.
    EXPECT_TRUE(log.Has("collectable without pool Stray coin me Block_MINITO_002_A_Emp_1"));
}

}  // namespace
