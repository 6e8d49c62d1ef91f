// The magnet and double coins in a run, picked up through their collectables and run by the app
// root's executer: which coins they take, one at a time, for how long, and what a second pick-up does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/MoveTowardsTarget.h"
#include "tests/runmodes/skills/CoinSkillRig.h"
#include "tests/support/AllocationCounterScope.h"

namespace coinskills {
namespace {

using Varnel::Skills::DoubleCoinsSkill;
using Varnel::Skills::MagnetSkill;

class CoinSkills : public CoinSkillRig {};

// Coins within 30 m start flying one per frame from the third frame after the pick-up; what is off
// the three lanes, far above or already behind stays; every pulled coin is collected.
TEST_F(CoinSkills, TheMagnetPullsTheCoinsWithinRangeOneNewFlightPerFrame) {
    const float z = Pos().z;
    std::vector<Coin> pulled;
    for (int i = 0; i < 8; ++i) pulled.push_back(Place({i % 2 ? 2.5f : -2.5f, 0.5f, z + 5 + 3.0f * static_cast<float>(i)}));
    pulled.push_back(Place({4.2f, 0.5f, z + 29}));
    const Coin offLanes = Place({4.21f, 0.5f, z + 6});
    const Coin high = Place({2.5f, 50.5f, z + 7});
    const Coin behind = Place({2.5f, 0.5f, z - 3});
    const int coinsBefore = level->currentLevelGetCoinNum;

    PickUp(LaneObjectType::Collectable_Magnet);
    EXPECT_TRUE(MagnetSkill::MagnetActive);
    std::map<const LaneObject*, int> startFrame;
    int frame = 0;
    const auto record = [&] {
        for (const Coin& c : pulled)
            if (c.Alive() && c.Flying() && !startFrame.count(c.lane)) {
                startFrame[c.lane] = frame;
                EXPECT_LE(glm::distance(glm::vec2(c.t->position().x, c.t->position().z), glm::vec2(Pos().x, Pos().z)), 30.0f + 0.5f);
            }
        EXPECT_FALSE(offLanes.Flying());
        EXPECT_FALSE(high.Flying());
        EXPECT_FALSE(behind.lane->moveTowardsTarget) << "no mover for a coin the player has passed";
    };
    for (frame = 1; frame <= 60; ++frame) {
        Frame();
        record();
    }
    ASSERT_EQ(startFrame.size(), pulled.size());
    std::vector<int> frames;
    for (const auto& [lane, f] : startFrame) frames.push_back(f);
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(frames.front(), 3) << "after the set-up frames";
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_GT(frames[i], frames[i - 1]) << "one new flight per frame";
    Frames(40);
    for (const Coin& c : pulled) EXPECT_FALSE(c.Alive()) << "collected";
    EXPECT_EQ(level->currentLevelGetCoinNum - coinsBefore, static_cast<int>(pulled.size()));
    EXPECT_TRUE(offLanes.Alive());
    EXPECT_TRUE(high.Alive());
}

// The pass walks the live list in z order and stops at the first coin ahead out of range: a coin
// wrongly sorted behind a far one is not reached before the far one comes into range.
TEST_F(CoinSkills, TheMagnetsPassStopsAtTheFirstCoinAheadOutOfRange) {
    const float z = Pos().z;
    const Coin near = Place({2.5f, 0.5f, z + 10});
    const Coin far = Place({2.5f, 0.5f, z + 200});
    Coin hidden = Place({-2.5f, 0.5f, z + 12});
    // Put at the end of the list, after the far coin.
    coins->FixItemPositiondInList(*hidden.reference.MyItem, {0, 0, z + 1000});
    hidden.t->setPosition({-2.5f, 0.5f, z + 12});
    PickUp(LaneObjectType::Collectable_Magnet);
    Frames(40);
    EXPECT_FALSE(near.Alive()) << "pulled and collected";
    EXPECT_FALSE(hidden.Flying());
    EXPECT_TRUE(hidden.Alive());
    EXPECT_TRUE(far.Alive());
}

// How long a magnet lasts: its level's duration, the run's bonus of its own kind, a second pick-up
// restarting the timer (one activation, one routine), no duration at all.
TEST_F(CoinSkills, TheMagnetLastsItsDurationAndASecondPickUpRestartsTheTimer) {
    struct Case {
        const char* what;
        Brivo::Enums::RunBonusType bonus;
        float secondPickUpAt;  // < 0: none
        bool hasLevel;
        float endsAt;  // seconds after the pick-up, set-up frames not counted
    };
    const Case cases[] = {
        {"plain", Brivo::Enums::RunBonusType::None, -1, true, kDuration},
        {"picked up again after 3 s", Brivo::Enums::RunBonusType::None, 3, true, kDuration + 3},
        {"magnet bonus 1.5", Brivo::Enums::RunBonusType::MagnetDuration, -1, true, kDuration * 1.5f},
        {"another kind's bonus", Brivo::Enums::RunBonusType::DoubleCoinsDuration, -1, true, kDuration},
        {"the character has no magnet", Brivo::Enums::RunBonusType::None, -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        root->runtimeStatisticsDataValues->CurrentRunBonus = {c.bonus, 1.5f};
        registry->characterInfoAsset->Characters[0].PowerUps[0].PowerUp = c.hasLevel ? GLOBALTYPE::Skill_Magnet : GLOBALTYPE::None;
        PickUp(LaneObjectType::Collectable_Magnet);
        ASSERT_TRUE(MagnetSkill::MagnetActive);
        int frames = 0;
        bool picked = false;
        while (MagnetSkill::MagnetActive && frames < 2000) {
            Frame();
            ++frames;
            if (c.secondPickUpAt >= 0 && !picked && frames == static_cast<int>(std::lround(c.secondPickUpAt / runnertest::kFrame))) {
                PickUp(LaneObjectType::Collectable_Magnet);
                picked = true;
                ASSERT_EQ(executer->itemAssetActivations.size(), 1u);
                const auto& group = *executer->itemAssetActivations[0]->skillGroupActivations[0];
                EXPECT_EQ(group.coroutines ? group.coroutines->size() : 0u, 1u) << "one routine";
            }
        }
        // The first step and one idle frame come before the timer, which then counts each frame
        // including the one it runs out in.
        const int expected = 2 + static_cast<int>(std::lround(c.endsAt / runnertest::kFrame));
        EXPECT_NEAR(frames, expected, 2);
        EXPECT_FALSE(log.Has("Multiple magnet activations"));
        EXPECT_EQ(magnet->Elapsed, 0.0f) << "reset by the end";
        Frames(2);
        EXPECT_TRUE(executer->itemAssetActivations.empty());
    }
}

// A second activation that bypasses the pick-up's restart is refused, and its end leaves the
// running magnet alone.
TEST_F(CoinSkills, ASecondMagnetActivationIsRefusedAndItsEndLeavesTheRunningOneAlone) {
    PickUp(LaneObjectType::Collectable_Magnet);
    Frames(5);
    const float elapsed = magnet->Elapsed;
    executer->ActivateNewItemAssetSkills(registry->ItemAssetsDict[GLOBALTYPE::Skill_Magnet]);
    EXPECT_TRUE(log.Has("Multiple magnet activations"));
    Frames(3);
    EXPECT_TRUE(MagnetSkill::MagnetActive);
    EXPECT_GT(magnet->Elapsed, elapsed) << "the running timer goes on";
    ASSERT_EQ(executer->itemAssetActivations.size(), 1u) << "the refused one is gone";
}

// Each coin ahead on the three lanes is doubled once, as the player comes within 20 m of it: a
// second coin of the same block beside it, both marked; nothing off the lanes, behind or far above.
TEST_F(CoinSkills, DoubleCoinsDoublesEachCoinAheadOnTheLanesOnce) {
    const float z = Pos().z;
    struct Placed {
        float x, y, dz;
        bool doubled;
    };
    const Placed placed[] = {
        {-2.5f, 0.5f, 30, true}, {2.5f, 0.5f, 34, true}, {4.2f, 0.5f, 38, true},    {-4.2f, 0.5f, 42, true},
        {4.21f, 0.5f, 46, false}, {-4.21f, 0.5f, 50, false}, {2.5f, 50.5f, 54, false}, {2.5f, 0.5f, -4, false},
    };
    std::vector<Coin> placedCoins;
    std::vector<glm::vec3> from;
    for (const Placed& p : placed) {
        placedCoins.push_back(Place({p.x, p.y, z + p.dz}));
        from.push_back(placedCoins.back().t->position());
    }
    const int before = CoinsOut();
    PickUp(LaneObjectType::Collectable_DoubleCoins);
    ASSERT_TRUE(DoubleCoinsSkill::DoubleCoinsActive);
    // Until the player is past them all.
    ASSERT_TRUE(RunUntil([&] { return Pos().z > z + 60; }, 1000));
    ASSERT_TRUE(DoubleCoinsSkill::DoubleCoinsActive);
    Frames(20);

    int doubled = 0;
    for (std::size_t i = 0; i < placedCoins.size(); ++i) {
        SCOPED_TRACE(i);
        const Coin& c = placedCoins[i];
        ASSERT_TRUE(c.Alive());
        EXPECT_EQ(c.Doubled(), placed[i].doubled);
        if (placed[i].doubled) {
            ++doubled;
            EXPECT_NEAR(c.t->position().x, from[i].x - 0.4f, 1e-4f) << "moved aside";
        } else {
            EXPECT_EQ(c.t->position(), from[i]);
        }
    }
    EXPECT_EQ(CoinsOut(), before + doubled) << "one added coin per doubled coin";
    ASSERT_TRUE(block->ExtraCollectables);
    ASSERT_EQ(static_cast<int>(block->ExtraCollectables->size()), doubled);
    for (std::size_t i = 0, k = 0; i < placedCoins.size(); ++i) {
        if (!placed[i].doubled) continue;
        SCOPED_TRACE(i);
        const Pool::ItemReference& added = (*block->ExtraCollectables)[k++];
        ASSERT_TRUE(added.IsAlive());
        engine::Transform* t = added.MyItem->GetTransform();
        const LaneObject* lane = t->gameObject()->GetComponent<LaneObject>();
        EXPECT_TRUE(t->gameObject()->GetComponent<Brivo::Collectable>()->Doubled);
        EXPECT_EQ(lane->isExtraCollectable, 1);
        EXPECT_EQ(lane->myRoadBlock.Get(), block);
        EXPECT_EQ(t->parent(), block->transform());
        const glm::vec3 p = t->position();
        EXPECT_NEAR(p.x, from[i].x + 0.4f, 1e-4f);
        EXPECT_NEAR(p.z, from[i].z - 0.8f, 1e-4f);
    }
    // The list stays in z order with the added coins.
    float lastZ = -1e9f;
    for (const auto& item : coins->AliveObjects) {
        EXPECT_GE(item->GetTransform()->position().z + 0.8f + 1e-4f, lastZ);
        lastZ = std::max(lastZ, item->GetTransform()->position().z);
    }
    Frames(100);
    EXPECT_EQ(CoinsOut(), before + doubled) << "never doubled twice";
    EXPECT_FALSE(log.Has("endless loop"));
}

// A running power-up allocates nothing per frame while it waits: the magnet with nothing in range
// or only coins already flying, double coins waiting for the player to reach its coin.
TEST_F(CoinSkills, ARunningPowerUpAllocatesNothingPerFrameWhileItWaits) {
    for (const LaneObjectType type : {LaneObjectType::Collectable_Magnet, LaneObjectType::Collectable_DoubleCoins}) {
        SCOPED_TRACE(Brivo::Enums::ToString(type));
        const Coin far = Place({2.5f, 0.5f, Pos().z + 200});
        Coin flying = Place({-2.5f, 0.5f, Pos().z + 10});
        flying.lane->moveTowardsTarget = std::make_shared<Brivo::MoveTowardsTarget>(flying.t);
        flying.lane->moveTowardsTarget->PerformMoveTowardsTarget(glm::vec3(-2.5f, 0.5f, Pos().z + 1e9f), 0, 0);
        // A doubled coin, as the power-up leaves one, for double coins to pass over.
        flying.collectable()->Doubled = true;
        PickUp(type);
        Frames(6);  // past the set-up
        allocation_counter::CountedAllocations counted;
        for (int i = 0; i < 50; ++i) {
            const unsigned next = Varnel::MainBase::byteFrameCounter + 1u;
            Varnel::MainBase::byteFrameCounter = static_cast<std::uint8_t>((next & 127u) + ((next >> 7) & 1u));
            executer->Update();
        }
        EXPECT_EQ(counted.Count(), 0);
        EXPECT_TRUE(far.Alive());
        EXPECT_TRUE(MagnetSkill::MagnetActive || DoubleCoinsSkill::DoubleCoinsActive);
        executer->KillAllSkills();
        flying.lane->ClearMoveTowards();
        far.reference.MyItem->ReturnToPool(true);
        flying.reference.MyItem->ReturnToPool(true);
    }
}

}  // namespace
}  // namespace coinskills
