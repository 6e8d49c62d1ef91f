// Collectables flying to the player or to a point: what each law does frame by frame, how a flight
// ends (collected, landed, given up, abandoned) and what it leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/pool/ObjectPool.h"
#include "engine/physics/BoxCollider.h"
#include "level/collectables/Collectable.h"
#include "level/objects/LaneObject.h"
#include "runmodes/MoveTowardsTarget.h"
#include "runmodes/skills/MagnetSkill.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/runner/GeneralRunnerRig.h"

namespace {

using Brivo::LaneObject;
using Brivo::MoveTowardsTarget;
using Brivo::Enums::LaneObjectType;
using Pool = Varnel::Base::ObjectPool;

// The default runner running down its lane (x 0) on a 10 ms clock, with pooled collectables that
// carry a small box on the collectable layer, as the track's coins do.
class Flight : public runnertest::GeneralRunnerRig {
protected:
    void SetUp() override {
        GeneralRunnerRig::SetUp();
        Varnel::Skills::MagnetSkill::MagnetActive = false;
        pools[0] = MakePool(LaneObjectType::Collectable_Coin);
        pools[1] = MakePool(LaneObjectType::Collectable_Letter);
    }
    void TearDown() override {
        Varnel::Skills::MagnetSkill::MagnetActive = false;
        GeneralRunnerRig::TearDown();
    }

    static std::shared_ptr<Pool> MakePool(LaneObjectType type) {
        engine::SceneObject* templ = engine::SceneObject::Create(Brivo::Enums::ToString(type));
        templ->SetActive(false);
        templ->setLayer(Brivo::GameConstant::layer_Collectable);
        auto* box = templ->AddComponent<engine::BoxCollider>();
        box->setSize({0.5f, 0.5f, 0.5f});
        auto* lane = templ->AddComponent<LaneObject>();
        lane->ObjectType = type;
        lane->MyCollider = box;
        lane->MyColliderHolder = templ->transform();
        lane->CustomShape = true;
        templ->AddComponent<Brivo::Collectable>()->CollectableType = type;
        auto pool = std::make_shared<Pool>(templ->transform(), Brivo::Enums::ToString(type), 8);
        for (int i = 0; i < 8; ++i) pool->AddItemToPool(true);
        return pool;
    }

    struct Taken {
        Pool::ItemReference reference;
        LaneObject* lane = nullptr;
        engine::Transform* t = nullptr;
        std::shared_ptr<MoveTowardsTarget> mover;
        bool Alive() const { return reference.IsAlive(); }
        bool CollidersOn() const { return lane->MyCollider.Get()->enabled(); }
    };
    // A collectable at `at` with its mover, as the magnet or the level hands one out.
    Taken Put(glm::vec3 at, LaneObjectType type = LaneObjectType::Collectable_Coin) {
        Taken c;
        c.reference = pools[type == LaneObjectType::Collectable_Coin ? 0 : 1]->TakeItemReference(true);
        c.t = c.reference.MyItem->GetTransform();
        c.t->setPosition(at);
        c.lane = c.t->gameObject()->GetComponent<LaneObject>();
        c.lane->MyTransform = c.t;
        c.lane->MyPoolItem = c.reference.MyItem;
        // Not a block's own object: it goes back without the block's bookkeeping.
        c.lane->isExtraCollectable = 3;
        c.mover = std::make_shared<MoveTowardsTarget>(c.t);
        c.lane->moveTowardsTarget = c.mover;
        return c;
    }
    // Frames while the mover flies; the frames it took (limit + 1 when it still flies).
    int FlyOut(const MoveTowardsTarget& mover, int limit = 1500) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (!mover.isMovingTowardsTarget()) return i;
        }
        return limit + 1;
    }
    engine::Transform* Me() const { return runner->transform(); }

    testing_support::LogCapture log;
    std::shared_ptr<Pool> pools[2];
};

TEST_F(Flight, APullCatchesUpWithTheRunningPlayerPutsTheCoinOnItAndTheSweepCollectsIt) {
    Taken coin = Put({0, 0.5f, Pos().z + 12});
    const int coinsBefore = level->currentLevelGetCoinNum;
    coin.mover->PerformMoveTowardsTarget(Me(), 40, 1);
    ASSERT_TRUE(coin.mover->isMovingTowardsTarget());
    Frame();
    Frame();
    EXPECT_FALSE(coin.CollidersOn()) << "no pick-up on the way";
    EXPECT_EQ(coin.mover->MyLaneObject.Get(), coin.lane);

    bool ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {
        Frame();
        if (coin.mover->isMovingTowardsTarget()) {
            EXPECT_EQ(level->currentLevelGetCoinNum, coinsBefore) << "not collected on the way";
            continue;
        }
        ended = true;
        // Put on the player, who has taken at most its own step since.
        if (coin.Alive()) {
            EXPECT_LT(glm::distance(coin.t->position(), Pos()), 0.5f);
            EXPECT_TRUE(coin.CollidersOn());
        }
    }
    ASSERT_TRUE(ended);
    EXPECT_FALSE(coin.lane->moveTowardsTarget) << "unlinked from its mover";
    Frames(2);
    EXPECT_FALSE(coin.Alive()) << "collected and back in its pool";
    EXPECT_EQ(level->currentLevelGetCoinNum - coinsBefore, 1);
}

// A player already past the coin starts no pull; a flight's leftovers are cleaned up.
TEST_F(Flight, APullTowardsAPlayerAlreadyPastTheCoinStartsNothingAndSwitchesItsCollidersBackOn) {
    Taken coin = Put({2.5f, 0.5f, Pos().z - 2});
    // As an earlier flight left it: colliders off, linked.
    coin.lane->EnableColliders(false);
    coin.mover->MyLaneObject = coin.lane;
    coin.mover->PerformMoveTowardsTarget(Me(), 40, 1);
    EXPECT_FALSE(coin.mover->isMovingTowardsTarget());
    EXPECT_TRUE(coin.CollidersOn());
    EXPECT_FALSE(coin.lane->moveTowardsTarget);
    EXPECT_EQ(coin.mover->cleaned, 1);
}

TEST_F(Flight, AParabolaLandsTheCoinAtItsSpotAsACollectableAtFullSizeAfterAnArcOfItsHeight) {
    // One second of flight: the middle falls on a frame.
    const glm::vec3 from{-2.5f, 0, Pos().z + 10};
    const glm::vec3 spot{-2.5f, 0, Pos().z + 30};
    Taken coin = Put(from);
    coin.t->setLocalScale(glm::vec3(0.2f));
    coin.mover->PerformMoveTowardsInParabola(spot, 20, 3, coin.lane);
    EXPECT_FALSE(coin.CollidersOn()) << "switched off at once";
    float highest = 0;
    float smallest = 1;
    int frames = 0;
    while (coin.mover->isMovingTowardsTarget() && frames < 300) {
        Frame();
        ++frames;
        highest = std::max(highest, coin.t->position().y);
        smallest = std::min(smallest, coin.t->localScale().x);
        if (coin.mover->isMovingTowardsTarget()) {
            EXPECT_FALSE(coin.CollidersOn());
        }
    }
    EXPECT_NEAR(highest, 3.0f, 0.01f) << "3 above the straight line at the middle";
    EXPECT_GT(smallest, 0.2f) << "it grows from the first moving frame";
    EXPECT_LE(frames, 102);
    EXPECT_EQ(coin.t->position(), spot);
    EXPECT_EQ(coin.t->localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(coin.CollidersOn());
    EXPECT_TRUE(coin.Alive()) << "lying there, far from the player, not collected";
    EXPECT_FALSE(coin.lane->moveTowardsTarget);
    EXPECT_GT(glm::distance(spot, Pos()), 5.0f);
}

TEST_F(Flight, AnAcceleratingFlightGoesItsStartSpeedInItsFirstMovingFrameAndFasterEveryFrame) {
    const glm::vec3 from{2.5f, 0.5f, Pos().z + 5};
    Taken coin = Put(from);
    coin.mover->PerformMoveTowardsTarget(glm::vec3(2.5f, 0.5f, from.z + 100), 10, 0);
    EXPECT_EQ(coin.t->position(), from) << "the call itself moves nothing";
    float speed = 10;
    float z = from.z;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Frame();
        EXPECT_NEAR(coin.t->position().z - z, speed * runnertest::kFrame, 1e-4f);
        z = coin.t->position().z;
        speed = (runnertest::kFrame * 60 + speed) * 1.01f;
    }
}

// Every law gives up after 10 s with its line and puts the object on its target; a pull keeps quiet
// where it is expected to miss: just after the super-hero mode or a teleport, or after a fall death.
TEST_F(Flight, AFlightThatCannotArriveGivesUpAfterTenSecondsOnItsTarget) {
    engine::Loop::SetFixedFrameTime(0.05);
    enum class Law { Pull, Accel, Parabola };
    // The player flies or teleports 5 s into the pull, or has died.
    enum class Situation { None, SuperHero, Teleport, FellIntoHole, HitObstacle };
    struct Case {
        const char* what;
        Law law;
        Situation situation;
        const char* line;  // none: no line
    };
    const Case cases[] = {
        {"pull", Law::Pull, Situation::None, "MoveTowards did not reach end "},
        {"pull after the super-hero mode", Law::Pull, Situation::SuperHero, nullptr},
        {"pull after a teleport", Law::Pull, Situation::Teleport, nullptr},
        {"pull after a fall death", Law::Pull, Situation::FellIntoHole, nullptr},
        {"pull after another death", Law::Pull, Situation::HitObstacle, "MoveTowards did not reach end "},
        {"accelerating flight backing off", Law::Accel, Situation::None, "MoveTowardsAccel did not reach end "},
        {"parabola of 20 s", Law::Parabola, Situation::None, "ParabolaMovement did not reach end "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        level->timeLastInSuperHero = level->timeLastTeleport = -std::numeric_limits<float>::infinity();
        player->MyState = Brivo::MainCharacterController::CharacterState::Alive;
        level->reasonOfDeath.clear();
        Taken coin = Put({2.5f, 0.5f, Pos().z + 20});
        // A target the pull at 1 m/s cannot reach: far behind the coin, in another lane.
        engine::SceneObject* target = engine::SceneObject::Create("Target");
        target->transform()->setPosition({-2.5f, 0, Pos().z - 100});
        const glm::vec3 spot{2.5f, 0.5f, Pos().z + 220};
        if (c.situation == Situation::SuperHero) level->timeLastInSuperHero = engine::Time::time() + 5;
        if (c.situation == Situation::Teleport) level->timeLastTeleport = engine::Time::time() + 5;
        if (c.situation == Situation::FellIntoHole || c.situation == Situation::HitObstacle) {
            player->MyState = Brivo::MainCharacterController::CharacterState::Dead;
            level->reasonOfDeath = c.situation == Situation::FellIntoHole ? "Hole" : "Obstacle_Wall";
        }
        if (c.law == Law::Pull) coin.mover->PerformMoveTowardsTarget(target->transform(), 1, 1);
        if (c.law == Law::Accel) coin.mover->PerformMoveTowardsTarget(glm::vec3(2.5f, 0.5f, Pos().z + 40), -1000, 1);
        if (c.law == Law::Parabola) coin.mover->PerformMoveTowardsInParabola(spot, 10, 1, coin.lane);
        const int frames = FlyOut(*coin.mover, 400);
        // The first step waits a frame; then 10 s at 50 ms.
        EXPECT_NEAR(frames, 201, 1);
        EXPECT_EQ(log.Count("did not reach end"), c.line ? 1 : 0);
        if (c.line) {
            EXPECT_TRUE(log.Has(c.line));
        }
        EXPECT_EQ(coin.t->position(), c.law == Law::Pull ? target->transform()->position() : coin.mover->targetPosition);
        EXPECT_TRUE(coin.CollidersOn());
        engine::SceneObject::DestroyImmediate(target);
        coin.reference.MyItem->ReturnToPool(true);
    }
}

// A flight whose target or object goes away mid-way ends there, and what is left is back on the
// track (colliders on, no mover): nothing keeps stepping a gone object or flying to a gone target.
// A lane object ends its own flight when it goes; a plain object's flight finds out a frame later.
TEST_F(Flight, AFlightWhoseTargetOrObjectGoesAwayEnds) {
    enum class Law { Pull, Accel, Parabola };
    enum class Away { Target, ObjectDestroyed, ObjectInactive };
    struct Case {
        const char* what;
        Law law;
        Away away;
        bool plain;  // an object without a lane object
        bool logsDestroyed;
    };
    const Case cases[] = {
        {"pull, target destroyed", Law::Pull, Away::Target, false, false},
        {"pull, coin destroyed", Law::Pull, Away::ObjectDestroyed, false, false},
        {"parabola, coin destroyed", Law::Parabola, Away::ObjectDestroyed, false, false},
        {"pull, coin switched off", Law::Pull, Away::ObjectInactive, false, false},
        {"pull, plain object destroyed", Law::Pull, Away::ObjectDestroyed, true, true},
        {"accelerating, plain object destroyed", Law::Accel, Away::ObjectDestroyed, true, true},
        {"parabola, plain object destroyed", Law::Parabola, Away::ObjectDestroyed, true, true},
        {"pull, plain object switched off", Law::Pull, Away::ObjectInactive, true, false},
        {"accelerating, plain object switched off", Law::Accel, Away::ObjectInactive, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        const glm::vec3 from{2.5f, 0.5f, Pos().z + 30};
        Taken coin;
        if (c.plain) {
            coin.t = engine::SceneObject::Create("Plain")->transform();
            coin.t->setPosition(from);
            coin.mover = std::make_shared<MoveTowardsTarget>(coin.t);
        } else {
            coin = Put(from);
        }
        engine::SceneObject* target = engine::SceneObject::Create("Target");
        target->transform()->setPosition({2.5f, 0.5f, Pos().z});
        if (c.law == Law::Pull) coin.mover->PerformMoveTowardsTarget(target->transform(), 5, 1);
        if (c.law == Law::Accel) coin.mover->PerformMoveTowardsTarget(glm::vec3(2.5f, 0.5f, Pos().z + 200), 1, 1);
        if (c.law == Law::Parabola) coin.mover->PerformMoveTowardsInParabola(glm::vec3(2.5f, 0, Pos().z + 200), 5, 1, coin.lane);
        Frames(5);
        ASSERT_TRUE(coin.mover->isMovingTowardsTarget());
        const glm::vec3 where = coin.t->position();
        // From here only the flight (and the lane object's link) may keep the mover.
        const std::weak_ptr<MoveTowardsTarget> mover = coin.mover;
        coin.mover.reset();
        if (c.away == Away::Target) engine::SceneObject::DestroyImmediate(target);
        if (c.away == Away::ObjectDestroyed) {
            if (!c.plain) coin.reference.MyItem->ReturnToPool(false);  // its pool lets go of it first, as a cleared pool does
            engine::SceneObject::DestroyImmediate(coin.t->gameObject());
        }
        if (c.away == Away::ObjectInactive) coin.t->gameObject()->SetActive(false);
        Frame();
        EXPECT_TRUE(mover.expired()) << "the flight ended and let go of its mover";
        EXPECT_EQ(log.Count("Component transform has been destroyed"), c.logsDestroyed ? 1 : 0);
        EXPECT_EQ(log.Count("did not reach end"), 0);
        if (c.away != Away::ObjectDestroyed) {
            EXPECT_LE(glm::distance(coin.t->position(), where), 1.0f) << "left about where it was";
            if (!c.plain) {
                EXPECT_TRUE(coin.CollidersOn());
                EXPECT_FALSE(coin.lane->moveTowardsTarget);
                coin.t->gameObject()->SetActive(true);
                coin.reference.MyItem->ReturnToPool(true);
            } else {
                engine::SceneObject::DestroyImmediate(coin.t->gameObject());
            }
        }
        if (c.away != Away::Target) engine::SceneObject::DestroyImmediate(target);
    }
}

// While the magnet runs a coin that ends a flight to a point goes on to the player; any other
// collectable lands where it was sent.
TEST_F(Flight, WithTheMagnetOnACoinEndingAFlightToAPointIsPulledOnToThePlayer) {
    struct Case {
        const char* what;
        LaneObjectType type;
        bool parabola;
        bool magnet;
        bool pulled;
    };
    const Case cases[] = {
        {"coin, parabola", LaneObjectType::Collectable_Coin, true, true, true},
        {"coin, accelerating", LaneObjectType::Collectable_Coin, false, true, true},
        {"letter, parabola", LaneObjectType::Collectable_Letter, true, true, false},
        {"letter, accelerating", LaneObjectType::Collectable_Letter, false, true, false},
        {"coin, parabola, no magnet", LaneObjectType::Collectable_Coin, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Varnel::Skills::MagnetSkill::MagnetActive = c.magnet;
        const glm::vec3 spot{-2.5f, 0.5f, Pos().z + 25};
        Taken coin = Put({-2.5f, 0.5f, Pos().z + 15}, c.type);
        if (c.parabola) {
            coin.mover->PerformMoveTowardsInParabola(spot, 20, 1, coin.lane);
        } else {
            coin.mover->PerformMoveTowardsTarget(spot, 20, 1);
        }
        // Until the spot is reached: then the pull goes on, or the flight is over.
        bool reached = false;
        for (int i = 0; i < 200 && !reached; ++i) {
            Frame();
            reached = !coin.mover->isMovingTowardsTarget() || coin.mover->targetPosition != spot;
        }
        ASSERT_TRUE(reached);
        EXPECT_EQ(coin.mover->isMovingTowardsTarget(), c.pulled);
        if (c.pulled) {
            EXPECT_FALSE(coin.CollidersOn()) << "straight on, no clean-up between";
            EXPECT_EQ(coin.lane->moveTowardsTarget, coin.mover);
            FlyOut(*coin.mover, 300);
            Frames(2);
            EXPECT_FALSE(coin.Alive()) << "collected";
        } else {
            EXPECT_EQ(coin.t->position(), spot);
            EXPECT_TRUE(coin.CollidersOn());
            coin.reference.MyItem->ReturnToPool(true);
        }
    }
}

TEST_F(Flight, ASecondRequestWhileAFlightRunsIsIgnored) {
    enum class Law { Pull, Accel, Parabola };
    for (const Law second : {Law::Pull, Law::Accel, Law::Parabola}) {
        SCOPED_TRACE(static_cast<int>(second));
        const glm::vec3 spot{-2.5f, 0, Pos().z + 30};
        Taken coin = Put({-2.5f, 0.5f, Pos().z + 10});
        coin.mover->PerformMoveTowardsInParabola(spot, 20, 2, coin.lane);
        Frames(3);
        const engine::RoutineHandle flight = coin.mover->handle;
        if (second == Law::Pull) coin.mover->PerformMoveTowardsTarget(Me(), 50, 1);
        if (second == Law::Accel) coin.mover->PerformMoveTowardsTarget(glm::vec3(0, 0, Pos().z + 50), 50, 1);
        if (second == Law::Parabola) coin.mover->PerformMoveTowardsInParabola(glm::vec3(2.5f, 0, Pos().z + 60), 50, 1, coin.lane);
        EXPECT_EQ(coin.mover->handle, flight);
        EXPECT_EQ(coin.mover->targetPosition, spot);
        EXPECT_FALSE(coin.CollidersOn());
        FlyOut(*coin.mover, 300);
        EXPECT_EQ(coin.t->position(), spot) << "the first flight landed where it was sent";
        coin.reference.MyItem->ReturnToPool(true);
    }
}

}  // namespace
