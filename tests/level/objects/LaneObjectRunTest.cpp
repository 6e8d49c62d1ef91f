// A live block on the fixed frame clock: objects that run at or across the track timed to the
// player's approach, reactions triggered by distance, the pooling contract and reuse, and objects
// whose template lacks a part a step reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "playerdata/data/RuntimeStatisticsBase.h"
#include "core/pool/ObjectPool.h"
#include "app/root/Main.h"
#include "level/objects/LaneObject.h"
#include "tests/level/objects/LaneObjectRig.h"

namespace lanetest {
namespace {

using State = Brivo::MainCharacterController::CharacterState;

// Only for objects built with the animator part; without it EffectAnimator is unset and Get() has
// nothing to return.
bool InState(const LaneObject& lo, const char* state) {
    return lo.EffectAnimator.Get()->GetCurrentAnimatorStateInfo(0).IsName(state);
}

// The frame tables below rest on the rig's 20 m/s together with the 0.05 s frame set here. Frame()
// moves the player before the engine steps, so objects see the position the player has at the end
// of that frame.
class LaneObjectRun : public LaneObjectRig {
protected:
    void SetUp() override {
        LaneObjectRig::SetUp();
        LaneObject::RegisterComponentType();
        // 20 m/s on 1/20 s frames: the player runs exactly 1 m a frame.
        engine::Loop::SetFixedFrameTime(0.05);
    }
};

// The table of positions per frame: the player at z = frame, the movers 30 m ahead at 10 m/s.
TEST_F(LaneObjectRun, MoversMeetThePlayerAtTheirTargetsAndStopOrRunOn) {
    LaneObject* stops = MakeObject("CarStops", 30);
    LaneObject* runsOn = MakeObject("CarRunsOn", 30);
    LaneObject* sideways = MakeObject("CarSideways", 30);
    // Side by side in three lanes at the same z, so the cars share one meeting distance and differ
    // only in direction and stopping rule.
    runsOn->transform()->setLocalPosition({kLaneWidth, 0, 30});
    sideways->transform()->setLocalPosition({-kLaneWidth, 0, 30});
    // A stopping distance of 0 halts the car on its own place; the -1 of the next car lets it
    // drive on past it.
    Place(stops, 0, Moving(MovementDirection::Towards, 10, 0));
    Place(runsOn, 1, Moving(MovementDirection::Towards, 10, -1));
    Place(sideways, 2, Moving(MovementDirection::Right, 10, 0));
    for (LaneObject* lo : {stops, runsOn, sideways}) lo->Init(true);

    // Meeting point: holder z = player z + this frame's 1 m step + 0.52 m, so d = 28.48 - frame.
    // The sideways mover arrives 0.4 lane widths (1 m) earlier.
    struct Row {
        int frame;
        float stopsZ, runsOnZ, sidewaysX;
    };
    // A car at 10 m/s covers half of what the player does at 20, so it stands d / 2 from its
    // place. Frame 1: d = 27.48, giving 30 + 13.74 = 43.74. Frame 29: d = -0.52, so the stopping
    // car is held at 30 and the other is at 29.74. Sideways uses d - 1: frame 27 gives -2.5 - 0.48
    // / 2 = -2.74, and from frame 28 on it is held at -2.5.
    const std::vector<Row> expected = {
        {1, 43.74f, 43.74f, -15.74f}, {10, 39.24f, 39.24f, -11.24f}, {20, 34.24f, 34.24f, -6.24f},
        {27, 30.74f, 30.74f, -2.74f}, {28, 30.24f, 30.24f, -2.50f},  {29, 30.00f, 29.74f, -2.50f},
        {32, 30.00f, 28.24f, -2.50f},
    };
    std::size_t next = 0;
    for (int frame = 1; frame <= 32; ++frame) {
        Frame();
        // Rows are taken in order, so they must be sorted by frame; a row out of order would block
        // those after it.
        if (next < expected.size() && expected[next].frame == frame) {
            const Row& row = expected[next++];
            SCOPED_TRACE("frame " + std::to_string(frame) + " player z " + std::to_string(PlayerZ()));
            std::printf("frame %2d  player %5.2f  stops %6.2f  runs on %6.2f  sideways x %6.2f\n", frame, PlayerZ(),
                        stops->LaneObjectGraphics.Get()->position().z, runsOn->LaneObjectGraphics.Get()->position().z,
                        sideways->LaneObjectGraphics.Get()->position().x);
            EXPECT_NEAR(stops->LaneObjectGraphics.Get()->position().z, row.stopsZ, 1e-3f);
            EXPECT_NEAR(runsOn->LaneObjectGraphics.Get()->position().z, row.runsOnZ, 1e-3f);
            EXPECT_NEAR(sideways->LaneObjectGraphics.Get()->position().x, row.sidewaysX, 1e-3f);
        }
    }
    // Catches rows that were never reached, whose positions would otherwise go unchecked without a
    // sign.
    EXPECT_EQ(next, expected.size());
    EXPECT_FLOAT_EQ(runsOn->LaneObjectGraphics.Get()->position().x, kLaneWidth) << "only the moving axis changes";
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// A junction's side route is set up without movement; once the player turns into it, it is the road
// ahead, and its movers must meet the player as the straight track's do instead of driving off to
// where an unset target lies, behind the player, while their colliders stay on the road.
TEST_F(LaneObjectRun, ASideRoutesMoverMovesAsOnTheStraightTrackOnceTheRouteIsTaken) {
    // Set before Place, because Setup is what decides whether the object gets its movement, and it
    // has to see a side route here.
    block->AlternativeRoute = true;
    LaneObject* car = MakeObject("CarOnTheSideRoute", 30);
    Place(car, 0, Moving(MovementDirection::Towards, 10, 0));
    car->Init(true);
    // The route is taken only after Init, so the car has to get its movement now, without a second
    // Setup or Init from the test.
    block->SetAsDefaultRoute();

    // The same values as the stopping car on the straight track.
    const std::vector<std::pair<int, float>> expected = {{1, 43.74f}, {20, 34.24f}, {29, 30.00f}, {32, 30.00f}};
    std::size_t next = 0;
    for (int frame = 1; frame <= 32; ++frame) {
        Frame();
        const float z = car->LaneObjectGraphics.Get()->position().z;
        // From frame 29 the car stands at 30 and the player, at 29, is about to run past it, so
        // being ahead no longer holds.
        if (frame < 29) {
            EXPECT_GT(z, PlayerZ()) << "frame " << frame << ": the car comes on ahead of the player";
        }
        if (next < expected.size() && expected[next].first == frame) {
            EXPECT_NEAR(z, expected[next].second, 1e-3f) << "frame " << frame;
            ++next;
        }
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// While the player lives, a mover's place follows from the distance left to the player. After
// death it runs on its own clock instead: 10 m/s for 0.05 s is 0.5 m a frame. Death outranks
// turning, as the last case shows, while a pause or a turn in life holds the car still.
TEST_F(LaneObjectRun, AfterDeathMoversKeepTheirOwnSpeedAndFreezeWhilePausedOrTurning) {
    const struct {
        const char* name;
        State state;
        bool turning;
        float perFrame;  // metres the Towards mover covers per frame
    } cases[] = {{"dead", State::Dead, false, -0.5f},
                 {"paused", State::Paused, false, 0.0f},
                 {"turning at a junction", State::Alive, true, 0.0f},
                 {"dead while turning", State::Dead, true, -0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaneObject* lo = MakeObject(std::string("Car ") + c.name, 30);
        Place(lo, 0, Moving(MovementDirection::Towards, 10, 0));
        lo->Init(true);
        // One frame in the living state puts the car on its course first, so z0 is a real running
        // position and the four frames after it show the new state alone.
        Frame();
        const float z0 = lo->LaneObjectGraphics.Get()->position().z;
        player->MyState = c.state;
        level->RotatingWithJunction = c.turning;
        // The player is not set back between cases, so only the change from z0 is compared. Even
        // after all four cases of five frames the player is at 20 m at most, short of where a car
        // would reach its place and stop.
        for (int i = 0; i < 4; ++i) Frame();
        EXPECT_NEAR(lo->LaneObjectGraphics.Get()->position().z, z0 + 4 * c.perFrame, 1e-4f);
        // Both go back before the next pass, whose car must be initialised and take its first
        // frame with a living player on a straight road.
        player->MyState = State::Alive;
        level->RotatingWithJunction = false;
        lo->gameObject()->SetActive(false);
    }
}

TEST_F(LaneObjectRun, ReactionPlaysAtTheDistanceScaledWithTheSpeedStep) {
    // Speed step at 40 m/s from 20: 10 m authored reads 20 m.
    Brivo::Main* root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
    Varnel::RuntimeStatisticsBase::Set(Brivo::Enums::RUNTIMESTAT::SpeedIncreaseCount, 4);
    runner->settings.MovementSpeed = 20;
    runner->settings.MaxMovementSpeed = 40;
    // The expected distance depends on this doubled speed: 10 m x 40 / 20 = 20 m, so an object at
    // 60 reacts once the player is at 40. If the speed is wrong, the checks below say nothing,
    // hence the assert.
    ASSERT_FLOAT_EQ(runner->BaseMovementSpeed(), 40.0f);
    LaneObject* lo = MakeObject("Crane", 60, Parts{.animator = true});
    lo->ObstacleEffectType = EffectType::Animation;
    lo->TriggeredOnce = true;
    Brivo::BlockGroupSO::LaneObject record;
    record.ReactToPlayedDist = 10;
    Place(lo, 0, record);
    lo->Init(true);

    // Stays at -1 if the reaction never comes, which then fails the lower bound below.
    float reactedAt = -1;
    for (int frame = 1; frame <= 59 && reactedAt < 0; ++frame) {
        Frame();
        if (InState(*lo, "React")) reactedAt = PlayerZ();
    }
    // Distance checks run every 0.2 s (4 frames), so the reaction starts within one period of 40 m.
    EXPECT_GE(reactedAt, 40.0f);
    EXPECT_LE(reactedAt, 45.0f);
    EXPECT_TRUE(lo->m_triggered);
    // The rig does not know of this Main, so the test that made it takes it down.
    engine::SceneObject::DestroyImmediate(root->gameObject());
}

TEST_F(LaneObjectRun, InteractingObjectPlaysItsSecondStepCloserIn) {
    LaneObject* lo = MakeObject("Door", 60, Parts{.animator = true});
    lo->ObstacleEffectType = EffectType::AnimationAndInteractAnimation;
    lo->InteractDistance = 5;
    lo->DistanceBetweenEffects = 2;
    // The holder's offset counts twice: it shortens the measured distance by 1 and lengthens the
    // interact distance by 1.
    lo->MyColliderHolder.Get()->setLocalPosition({0, 0, 1});
    Brivo::BlockGroupSO::LaneObject record;
    record.ReactToPlayedDist = 10;
    Place(lo, 0, record);
    lo->Init(true);

    // dist = 60 - player z - 1: "Play" within 10 m, "Play2" within 5 + 1 - 2 = 4 m.
    float playAt = -1, play2At = -1;
    for (int frame = 1; frame <= 59 && play2At < 0; ++frame) {
        Frame();
        // Only the first frame in React is recorded. The clip lasts 0.5 s, ten frames, so looking
        // once a frame cannot miss it.
        if (playAt < 0 && InState(*lo, "React")) playAt = PlayerZ();
        if (InState(*lo, "Interact")) play2At = PlayerZ();
    }
    EXPECT_GE(playAt, 49.0f);
    EXPECT_LE(playAt, 54.0f);
    EXPECT_GE(play2At, 55.0f) << "the second step waits for the closer distance";
    EXPECT_LE(play2At, 56.0f) << "and is checked every frame once pending";
    // The first step overwrites the authored 10 with InteractDistance plus the holder offset, 5 +
    // 1. The field is therefore running state, which a reused object must get set afresh.
    EXPECT_FLOAT_EQ(lo->ReactToPlayerDist, 6.0f);
}

TEST_F(LaneObjectRun, ObjectAlreadyWithinReachWhenActivatedShowsItsEndPose) {
    const struct {
        const char* name;
        Brivo::Enums::GameMode mode;
        bool endPose;
    } cases[] = {{"default mode", Brivo::Enums::GameMode::Default, true}, {"super hero", Brivo::Enums::GameMode::SuperHero, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        level->CurrentGameMode = c.mode;
        LaneObject* lo = MakeObject(std::string("Gate ") + c.name, 10, Parts{.animator = true});
        lo->ObstacleEffectType = EffectType::Animation;
        lo->TriggeredOnce = true;
        Brivo::BlockGroupSO::LaneObject record;
        // The reach of 15 m already covers the object at 10 m with the player at 0, so the trigger
        // is met on activation.
        record.ReactToPlayedDist = 15;
        Place(lo, 0, record);
        lo->Init(true);
        const auto info = lo->EffectAnimator.Get()->GetCurrentAnimatorStateInfo(0);
        // No frame is run before this, so the pose must come from the set-up calls themselves. A
        // normalized time of 1 or more means the clip has been put at its end and is not just
        // starting; in super hero mode the object must stay untriggered.
        EXPECT_EQ(info.IsName("React") && info.normalizedTime >= 1.0f, c.endPose);
        EXPECT_EQ(lo->m_triggered, c.endPose);
        lo->gameObject()->SetActive(false);
    }
}

class LaneObjectPool : public LaneObjectRun {
protected:
    void SetUp() override {
        LaneObjectRun::SetUp();
        templ = MakeObject("Truck", 0, Parts{.ramp = true, .animator = true});
        templ->ObstacleEffectType = EffectType::AnimationAndInteractAnimation;
        // Taken out from under the block, where MakeObject puts it, so the template is not part of
        // the road that the copies are placed on.
        templ->transform()->SetParent(nullptr, false);
        pool = std::make_unique<Varnel::Base::ObjectPool>(templ->transform(), "Trucks", 2);
        for (int i = 0; i < 2; ++i) pool->AddItemToPool(true);
    }
    void TearDown() override {
        // The pool goes first, while the scene and resources its objects belong to are still
        // there.
        pool.reset();
        LaneObjectRun::TearDown();
    }
    LaneObject* Take(Varnel::Base::ObjectPool::ItemPtr& item, float z) {
        item = pool->TakeItem(true);
        engine::Transform* t = item->GetTransform();
        t->SetParent(block->transform(), false);
        t->setLocalPosition({0, 0, z});
        auto* lo = t->gameObject()->GetComponent<LaneObject>();
        // The object keeps its own pool item, which is how Return finds its way back to the pool.
        lo->MyPoolItem = item;
        return lo;
    }
    void Return(LaneObject* lo) {
        // The object must let go of its block before the item goes back; after ReturnToPool it may
        // be handed out again.
        lo->AboutToReturnToPool(block);
        lo->MyPoolItem->ReturnToPool(true);
    }

    LaneObject* templ = nullptr;
    std::unique_ptr<Varnel::Base::ObjectPool> pool;
};

TEST_F(LaneObjectPool, ReusedObjectBehavesLikeANewOne) {
    // First use: hidden shadow, no collision, running at the player (ramp shortened, holder
    // squashed, graphics moved), returned half-way through its two-step reaction.
    Varnel::Base::ObjectPool::ItemPtr item;
    LaneObject* lo = Take(item, 20);
    Brivo::BlockGroupSO::LaneObject first = Moving(MovementDirection::Towards, 20, -1);
    first.DisableShadow = true;
    first.CannotCollide = true;
    // The reach of 30 m is more than the 20 m to the object, so the first step plays within the
    // six frames. The return then comes with the second step still pending, the state most likely
    // to leak into the next use.
    first.ReactToPlayedDist = 30;
    lo->Setup(block, 1, first, true, nullptr);
    block->MyLaneObjects[1] = lo;
    lo->Init(true);
    for (int i = 0; i < 6; ++i) Frame();
    ASSERT_NE(lo->m_nextEffectType, EffectType::None) << "the first step played";
    Return(lo);

    EXPECT_TRUE(lo->IsFirstInit);
    EXPECT_FALSE(lo->myRoadBlock);
    EXPECT_FALSE(block->MyLaneObjects[1]) << "its slot is free";

    // Second use: a plain record further on; compare with a fresh copy of the template.
    Varnel::Base::ObjectPool::ItemPtr again;
    LaneObject* reused = Take(again, 60);
    // Asserted because the comparison needs a used object; two untouched copies would agree
    // whatever the reset does.
    ASSERT_EQ(reused, lo) << "the pool hands out the warmest object";
    Varnel::Base::ObjectPool::ItemPtr freshItem;
    LaneObject* fresh = Take(freshItem, 60);
    ASSERT_NE(fresh, lo);
    // Both get the same empty record, position and number of steps, and differ only in slot and
    // past, so a difference below is something left over from the first use.
    for (LaneObject* o : {reused, fresh}) {
        o->Setup(block, o == reused ? 1 : 2, {}, true, nullptr);
        block->MyLaneObjects[o == reused ? 1u : 2u] = o;
        o->Init(true);
    }
    Frame();

    // The ramp is compared within 1e-4 on each axis, as angles and positions worked out again may
    // differ in the last digits.
    const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-4f))); };
    const engine::Transform* rampA = reused->RampCollider.Get();
    const engine::Transform* rampB = fresh->RampCollider.Get();
    EXPECT_TRUE(near(rampA->localPosition(), rampB->localPosition()));
    EXPECT_TRUE(near(rampA->localEulerAngles(), rampB->localEulerAngles()));
    EXPECT_TRUE(near(rampA->gameObject()->GetComponent<engine::BoxCollider>()->size(),
                     rampB->gameObject()->GetComponent<engine::BoxCollider>()->size()));
    EXPECT_EQ(reused->MyColliderHolder.Get()->localScale(), fresh->MyColliderHolder.Get()->localScale());
    // The first use could not collide and hid its shadow, so this line and the next show both
    // switched on again.
    EXPECT_TRUE(reused->MyColliderHolder.Get()->gameObject()->activeSelf());
    EXPECT_TRUE(reused->Shadow.Get()->gameObject()->activeSelf());
    EXPECT_EQ(reused->LaneObjectGraphics.Get()->localPosition(), fresh->LaneObjectGraphics.Get()->localPosition());
    EXPECT_EQ(reused->m_nextEffectType, EffectType::None);
    EXPECT_EQ(reused->InitialLocalPosition, glm::vec3(0, 0, 60)) << "the layout of the new use";
    EXPECT_FLOAT_EQ(reused->ReactToPlayerDist, fresh->ReactToPlayerDist);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(LaneObjectPool, SecondReturnIsRefusedAndChildrenLeaveTheirParentsSlot) {
    Varnel::Base::ObjectPool::ItemPtr parentItem, childItem, otherItem;
    LaneObject* parent = Take(parentItem, 20);
    Brivo::BlockGroupSO::LaneObject group;
    group.GroupType = Brivo::LaneObjectGroupType::GroupWithParent;
    group.ChildObjectCount = 2;
    parent->Setup(block, 0, group, false, nullptr);
    block->MyLaneObjects[0] = parent;
    LaneObject* child = Take(childItem, 22);
    child->Setup(block, 1, {}, true, parent);
    parent->SetChild(1, child);

    // The child is set up but not yet initialised, so the call is refused and its links stay.
    // After Init the same call goes through and clears the link in both directions.
    child->AboutToReturnToPool(block);
    EXPECT_TRUE(log.Has("AboutToReturnToPool called for object twice")) << "never initialised: still counts as pooled";
    child->Init(true);
    child->AboutToReturnToPool(block);
    EXPECT_FALSE(parent->GetChildren()[1]);
    EXPECT_FALSE(child->MyParentObject);

    parent->Init(true);
    parent->AboutToReturnToPool(block);
    LaneObject* other = Take(otherItem, 30);
    // The slot now belongs to another object. A second return of the old parent must be refused
    // before it touches slot 0, or it would empty the place of an object in play.
    other->Setup(block, 0, {}, true, nullptr);
    block->MyLaneObjects[0] = other;
    // The child's refused call has already logged this message, so the test counts the increase
    // and not the total.
    const int before = log.Count("AboutToReturnToPool called for object twice");
    parent->AboutToReturnToPool(block);
    EXPECT_EQ(log.Count("AboutToReturnToPool called for object twice"), before + 1);
    EXPECT_EQ(block->MyLaneObjects[0].Get(), other) << "the block is left untouched";
}

struct MissingCase {
    const char* name;
    Parts parts;
    // The member's name as the log message spells it; the name field above only labels the test.
    const char* part;
};

class MissingParts : public LaneObjectRun, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingParts, AreReportedOnceWithTheBlockAndTheStepIsSkipped) {
    const MissingCase& c = GetParam();
    LaneObject* lo = MakeObject("Broken", 40, c.parts);
    lo->ObstacleEffectType = EffectType::Animation;
    lo->LaneObjectHeight = Brivo::LaneObjectHeight::OneLayer;
    Brivo::BlockGroupSO::LaneObject record = Moving(MovementDirection::Towards, 10, -1);
    record.ReactToPlayedDist = 5;
    Place(lo, 0, record);
    lo->Init(true);
    // Thirty frames bring the player to 30 m, still short of the object at 40, so the mover is
    // stepped on each frame and a report per frame would show up in the count.
    for (int i = 0; i < 30; ++i) Frame();

    // The closing word keeps the cases apart: without it, a search for MyCollider would also match
    // a report about MyColliderHolder.
    EXPECT_EQ(log.Count(std::string("LaneObject without ") + c.part + " skips"), 1) << "once per use, not every frame";
    EXPECT_TRUE(log.Has("block /Block_7_1"));
    EXPECT_EQ(lo->myRoadBlock.Get(), block) << "the object stays in play";
}

// The box hangs on the holder, so without a holder there is no collider either, yet only the
// holder may be reported. The names become test name suffixes, which GoogleTest wants unique and
// without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Templates, MissingParts,
                         ::testing::Values(MissingCase{"NoCollider", Parts{.collider = false}, "MyCollider"},
                                           MissingCase{"NoColliderHolder", Parts{.collider = false, .holder = false}, "MyColliderHolder"},
                                           MissingCase{"NoGraphics", Parts{.graphics = false}, "LaneObjectGraphics"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace lanetest
