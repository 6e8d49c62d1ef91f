// A sweep hit on an obstacle: which touches are head-on, side or nothing and what each costs, the
// push-back without power, and how a head-on hit ends the obstacle by its destroy type.
#include <gtest/gtest.h>

#include <cmath>

#include "HitRig.h"
#include "meta/archive/ArchiveKit.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/runmodes/pathslice/LookAheadGrid.h"

namespace hittest {
namespace {

using LANE = ::Enums::LANE;

// Feeds hand-made sweep hits to ProcessHit and checks what they do to the player's hit flags,
// life, power, lane and position, and to the obstacle. The fixture first selects a character with
// some damage reduction, then each test runs a table of cases. Reset returns the player to a known
// state before a case, and the case destroys its own walls at the end, so that no case meets what
// an earlier one left. Because the hit is made by FrontHit and not by a real sweep, the contact
// point can be chosen freely.
class ObstacleHit : public HitRig {
protected:
    void SetUp() override {
        HitRig::SetUp();
        // A role level whose damage reduction is not 0, so the reduction shows in every cost.
        Brivo::ArchiveKit::UnlockRole(1001, false);
        data->SelectedCharacter(Brivo::Enums::Character::Yolvar);
        Brivo::ArchiveKit::SetRoleLv(1001, Brivo::AttributeType::DamageReductionAttribute, false, 3);
        reduction = data->GetCharacterAttributes(Brivo::AttributeType::DamageReductionAttribute);
        // With a reduction of 0 the life checks would also pass if the reduction were never
        // applied.
        ASSERT_GT(reduction, 0.0f);
    }

    void Reset(glm::vec3 position = {0, 0, 0}) {
        PlacePlayer(position);
        // A flag left on by the last hit would be read as the result of the next one.
        player->FullHitOn = player->PartialHitOn = false;
        runner->IsOnRamp = false;
        SetLife(100);
        // Full power keeps the bounce-back out of the cases that are not about it.
        energy->SetEnergyValue(Brivo::EnergyType::Power, kMaxPower);
    }

    float reduction = 0;
};

enum class Kind { Ignored, Side, HeadOn };

TEST_F(ObstacleHit, TouchesAreClassifiedByTheirOffsetFromTheCentreAndCostTheirReducedDamage) {
    constexpr float W = kCapsuleHeight;  // one character width
    constexpr float H = kRadius;         // one character height
    struct Case {
        const char* name;
        glm::vec3 character;
        // Contact offset from the character's centre in widths and heights (up is positive).
        float across, up;
        // The largest sideways share that is still head-on, itself excluded: at 0.5 an offset of
        // 0.2 is head-on and 0.5 is a side touch, while 0.6 becomes head-on once the threshold is
        // 0.7.
        float threshold;
        bool fromBehind;
        Kind kind;
        // A contact point given as is rather than as an offset (a sweep that started inside).
        bool absolute = false;
        glm::vec2 point{0.0f};
    };
    // Height picks the rule. Near the centre's height the threshold decides; 0.6 heights below it
    // the touch is nothing, even off to the side; 0.6 above it only a touch straight over the
    // centre is head-on, and 0.1 widths aside already makes it a side touch.
    const Case cases[] = {
        {"front of a low obstacle, near the centre", {0, 0, 0}, 0.2f, -0.1f, 0.5f, false, Kind::HeadOn},
        {"beside the centre", {0, 0, 0}, 0.6f, -0.1f, 0.5f, false, Kind::Side},
        {"exactly the threshold beside", {0, 0, 0}, 0.5f, 0, 0.5f, false, Kind::Side},
        {"a higher threshold takes the same touch head-on", {0, 0, 0}, 0.6f, -0.1f, 0.7f, false, Kind::HeadOn},
        {"a top edge under the feet", {0, 0, 0}, 0, -0.6f, 0.5f, false, Kind::Ignored},
        {"a top edge under the feet, off to the side", {0, 0, 0}, 0.6f, -0.6f, 0.5f, false, Kind::Ignored},
        {"a high obstacle straight over the centre", {0, 0, 0}, 0, 0.6f, 0.5f, false, Kind::HeadOn},
        {"a high obstacle over the centre, a little aside", {0, 0, 0}, 0.1f, 0.6f, 0.5f, false, Kind::Side},
        {"a high obstacle a whole height over the centre", {0, 0, 0}, 0, 1.0f, 0.5f, false, Kind::Side},
        {"touched from behind", {0, 0, 0}, 0, 0, 0.5f, true, Kind::Ignored},
        // Without taking the character's x the right-lane character would be 1.25 widths off.
        {"point (0, 0) of a sweep starting inside, right lane", {2.5f, 0, 0}, 0, 0, 0.5f, false, Kind::HeadOn, true, {0, 0}},
        // Without taking the character's y the touch would lie 8 heights below the centre.
        {"point y of 0 while the character is up a layer", {0, 4, 0}, 0, 0, 0.5f, false, Kind::HeadOn, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(c.character);
        tuning->FullHitThreshold = c.threshold;
        LaneObject* obstacle = Wall("Wall", c.character.x, 5);
        // Offsets become world units here: 0.6 across is 0.6 * 2 = 1.2 beside the character, and
        // -0.1 up is -0.1 * 0.5 = -0.05. An absolute point skips this and is handed over
        // unchanged.
        engine::RaycastHit hit =
            c.absolute ? FrontHit(obstacle, c.point.x, c.point.y) : FrontHit(obstacle, c.character.x + c.across * W, c.character.y + c.up * H);
        // The normal now points the way the character runs, which marks a face it has already
        // passed.
        if (c.fromBehind) hit.normal = {0, 0, 1};

        obstacle->ProcessHit(*runner, hit);

        EXPECT_EQ(player->FullHitOn, c.kind == Kind::HeadOn);
        EXPECT_EQ(player->PartialHitOn, c.kind == Kind::Side);
        const float damage = c.kind == Kind::HeadOn ? kHeadDamage : c.kind == Kind::Side ? kSideDamage : 0;
        // Life starts at 100 and only the unreduced share is taken, so an ignored touch must leave
        // exactly 100.
        EXPECT_FLOAT_EQ(Life(), 100 - damage * (1 - reduction));
        // A side touch and a head-on hit cost the same single point of power; only their damage
        // differs.
        EXPECT_EQ(Power(), c.kind == Kind::Ignored ? kMaxPower : kMaxPower - 1);
        EXPECT_EQ(Flying(obstacle), c.kind == Kind::HeadOn) << "only a head-on hit ends the obstacle";
        engine::SceneObject::DestroyImmediate(obstacle->gameObject());
    }
}

TEST_F(ObstacleHit, OnARampAHeadOnHitCountsOnlyWellPastTheRampEntryAndEndsTheRampFirst) {
    struct Case {
        float pastEntry;
        bool counts;
    };
    for (const Case c : {Case{8, false}, Case{10, false}, Case{12, true}}) {
        SCOPED_TRACE(c.pastEntry);
        Reset({0, 0, 20});
        runner->IsOnRamp = true;
        // The entry lies behind the player at z 20: 8 past it means an entry at 12. Exactly 10
        // past is still too near, 12 is enough.
        runner->rampEnterPosZ = 20 - c.pastEntry;
        LaneObject* obstacle = Wall("Wall", 0, 25);
        obstacle->ProcessHit(*runner, FrontHit(obstacle, 0, 0));
        EXPECT_EQ(player->FullHitOn, c.counts);
        // A hit that does not count must also leave the ramp state alone.
        EXPECT_EQ(runner->IsOnRamp, !c.counts) << "the ramp ends before the hit counts";
        EXPECT_EQ(Flying(obstacle), c.counts);
        engine::SceneObject::DestroyImmediate(obstacle->gameObject());
    }
}

TEST_F(ObstacleHit, AnObstacleWhoseColliderIsOffIsNotHit) {
    for (const bool objectOff : {true, false}) {
        SCOPED_TRACE(objectOff ? "collider's object inactive" : "collider disabled");
        Reset();
        LaneObject* obstacle = Wall("Wall", 0, 5);
        engine::SceneObject* colliderObject = engine::SceneObject::Create("Collider");
        // The collider sits on a child so that its object can be switched off while the obstacle
        // itself stays active.
        colliderObject->transform()->SetParent(obstacle->transform(), false);
        auto* box = colliderObject->AddComponent<engine::BoxCollider>();
        // Must be set before FrontHit, which copies MyCollider into the hit.
        obstacle->MyCollider = box;
        if (objectOff) colliderObject->SetActive(false);
        else box->setEnabled(false);
        obstacle->ProcessHit(*runner, FrontHit(obstacle, 0, 0));
        EXPECT_FALSE(player->FullHitOn);
        EXPECT_FLOAT_EQ(Life(), 100);
        engine::SceneObject::DestroyImmediate(obstacle->gameObject());
    }
}

TEST_F(ObstacleHit, WithoutPowerLeftTheCharacterBouncesBackAndTheObstacleStays) {
    struct Case {
        int powerBefore;
        bool bounces;
    };
    // The hit itself costs one power; 0 or more left counts as left.
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.powerBefore);
        Reset({0, 0, 3});
        // Has to follow Reset, which fills the power up. From 1 the hit leaves 0 and the wall
        // flies; from 0 nothing is left to pay with and the player bounces.
        energy->SetEnergyValue(Brivo::EnergyType::Power, c.powerBefore);
        LaneObject* obstacle = Wall("Wall", 0, 4);
        obstacle->ProcessHit(*runner, FrontHit(obstacle, 0, 0));
        if (c.bounces) {
            // Checked before any frame runs: the player goes from z 3 to 4 - 0.5 = 3.5 within the
            // call, and the move back to 2 starts from there.
            EXPECT_FLOAT_EQ(player->transform()->position().z, 4 - kRadius) << "put against the face";
            Frames(30);  // half a second: the 0.25 s move is over
            EXPECT_FLOAT_EQ(player->transform()->position().z, 4 - kRadius - 1.5f);
            EXPECT_FALSE(Flying(obstacle));
            EXPECT_EQ(obstacle->myRoadBlock.Get(), block);
            EXPECT_TRUE(obstacle->MyCollider->enabled());
        } else {
            EXPECT_FLOAT_EQ(player->transform()->position().z, 3);
            EXPECT_TRUE(Flying(obstacle));
        }
        engine::SceneObject::DestroyImmediate(obstacle->gameObject());
    }
}

TEST_F(ObstacleHit, AHeadOnHitFliesDestructibleObstaclesOffAndOtherwiseMovesThePlayerToASafeLane) {
    // The defaults describe an obstacle that cannot be destroyed: it does not fly, its type
    // becomes Indestructible and the player ends in the right lane. Rows that name only a type
    // expect just that.
    struct Case {
        const char* name;
        LaneObjectDestroyType type;
        bool ramp = false;
        bool trigger = false;
        bool blockInactive = false;
        bool rightLaneBlocked = false;
        bool flies = false;
        LaneObjectDestroyType typeAfter = LaneObjectDestroyType::Indestructible;
        LANE laneAfter = LANE::Right;
    };
    const Case cases[] = {
        {"Default", LaneObjectDestroyType::Default, false, false, false, false, true, LaneObjectDestroyType::Default, LANE::Middle},
        {"FlyOff", LaneObjectDestroyType::FlyOff, false, false, false, false, true, LaneObjectDestroyType::FlyOff, LANE::Middle},
        {"Disappear", LaneObjectDestroyType::Disappear},
        {"Indestructible", LaneObjectDestroyType::Indestructible},
        {"Fall", LaneObjectDestroyType::Fall},
        {"ramp", LaneObjectDestroyType::Default, true},
        {"trigger volume", LaneObjectDestroyType::Default, false, true},
        {"Indestructible, right lane blocked too", LaneObjectDestroyType::Indestructible, false, false, false, true, false,
         LaneObjectDestroyType::Indestructible, LANE::Left},
        {"in a block that is not live", LaneObjectDestroyType::Default, false, false, true, false, false, LaneObjectDestroyType::Default},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture capture;
        Reset();
        runner->transform()->setPosition({0, 0, 0});
        // Set for every case, since the block is shared and the last row turns it off.
        block->MyStatus = c.blockInactive ? Brivo::ObjectStatus::Inactive : Brivo::ObjectStatus::Active;
        LaneObject* obstacle = Wall("Wall", 0, 5, c.type);
        if (c.trigger) obstacle->ObjectType = LaneObjectType::Obstacle_Trigger;
        engine::SceneObject* ramp = nullptr;
        if (c.ramp) {
            ramp = engine::SceneObject::Create("Ramp");
            ramp->transform()->setPosition({0, 0, 8});
            obstacle->RampCollider = ramp->transform();
        }
        // The blocker stands nearer than the wall and in the right lane, which leaves only the
        // left one free.
        LaneObject* blocker = c.rightLaneBlocked ? Wall("Blocker", kLaneWidth, 3, LaneObjectDestroyType::Indestructible) : nullptr;

        // Built after all walls of the case stand and before the hit, so that the choice of a safe
        // lane can take them into account.
        pathslicetest::BuildLookAheadGrid(*level, -10);
        obstacle->ProcessHit(*runner, FrontHit(obstacle, 0, 0));

        EXPECT_EQ(Flying(obstacle), c.flies);
        EXPECT_EQ(obstacle->destroyType, c.typeAfter);
        EXPECT_EQ(runner->RequestedLane, c.laneAfter);
        // No frame has run, so the player must be moved within the call. The lane's number times
        // 2.5 is its x: 0 for the middle, 2.5 for the right.
        EXPECT_FLOAT_EQ(player->transform()->position().x, static_cast<float>(c.laneAfter) * kLaneWidth);
        // Compares both ways: the message must appear for the inactive block and for no other row.
        EXPECT_EQ(capture.Has("Full hit to object in not active block Inactive"), c.blockInactive);
        for (auto* lo : {obstacle, blocker})
            if (lo) engine::SceneObject::DestroyImmediate(lo->gameObject());
        // The ramp is an object of its own, not a child of the wall, so it does not go with it.
        if (ramp) engine::SceneObject::DestroyImmediate(ramp);
    }
    block->MyStatus = Brivo::ObjectStatus::Active;
}

TEST_F(ObstacleHit, ADestroyedObstacleThrowsItsCoinsDoubledByThePowerUpOnlyWithTheDestructionFlag) {
    AddCoinPool();
    // Together with the 2 extra coins of the wall this makes 3 + 2 = 5, and 10 when doubled, which
    // the pool of 16 can serve. Without the flag the result is 0 even with doubling on.
    tuning->destructionCoinSettings.CoinsFromDestroyedObstacles = 3;
    struct Case {
        bool flag;
        bool doubleCoins;
        int coins;
    };
    for (const Case c : {Case{true, true, 10}, Case{true, false, 5}, Case{false, true, 0}}) {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << " double " << c.doubleCoins);
        Reset();
        tuning->BooleanFlags = c.flag ? static_cast<std::int32_t>(Brivo::BOOLEANFLAGS::EnableDestructionRange) : 0;
        Varnel::Skills::DoubleCoinsSkill::DoubleCoinsActive = c.doubleCoins;
        LaneObject* obstacle = Wall("Wall", 0, 5);
        obstacle->ExtraCoinsOnDestroy = 2;
        obstacle->ProcessHit(*runner, FrontHit(obstacle, 0, 0));
        Frames(60);
        EXPECT_EQ(CoinsOut(), c.coins);
        // The block makes its list of extra collectables only when needed, so none at all counts
        // as 0.
        EXPECT_EQ(block->ExtraCollectables ? static_cast<int>(block->ExtraCollectables->size()) : 0, c.coins);
        // Brings the coins back to the pool, so the next case counts from 0 again.
        block->ReturnCollectablesToPool(false);
        engine::SceneObject::DestroyImmediate(obstacle->gameObject());
    }
}

}  // namespace
}  // namespace hittest
