// The facade's death: the delayed revive offer or game over, the first-hit slow motion on the way,
// the revive, and the life the character starts with.
#include <gtest/gtest.h>

#include <algorithm>

#include "FacadeRig.h"
#include "framework/tables/TableHelper.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "meta/archive/ArchiveKit.h"

namespace facadetest {
namespace {

// Adds a bounded wait to the rig. The rig's frames last 1/60 s, so a limit of 120 stands for two
// seconds.
class FacadeDeath : public FacadeRig {
protected:
    // Frames until the runner was told the run ended; false when it was not within `limit`.
    bool RunUntilEnded(int limit) {
        // The count is tested before each frame, so an "ended" left over from an earlier death
        // returns at once without running any. Clear the runner before waiting for a second end.
        for (int i = 0; i < limit && runner->Count("ended") == 0; ++i) Frame();
        return runner->Count("ended") > 0;
    }
};

// Without a UI to answer the revive offer the offer ends the run, so the end marks when it came.
TEST_F(FacadeDeath, ADeathOffersTheReviveAfterASecondOrEndsTheRunAfterThreeOnceTheOffersAreUsedUp) {
    struct Case {
        const char* name;
        Brivo::PLAYMODE mode;
        int keepRunningUsed;
        float delay;
        bool offered;
    };
    // Free run still gets the offer with 4 used and loses it with 5. The mission case has 9 used
    // and is offered one all the same, so that limit does not bind there.
    const Case cases[] = {
        {"mission", Brivo::PLAYMODE::mission, 9, 1, true},
        {"free run", Brivo::PLAYMODE::free_run, 4, 1, true},
        {"free run, offers used up", Brivo::PLAYMODE::free_run, 5, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier case left an "ended" record, a logged message and a dead character; all
        // three must be undone, or the wait would return immediately and the new death would be
        // ignored.
        runner->Clear();
        log.Clear();
        player->ContinueRun();
        stats->PlayMode = c.mode;
        // Set after ContinueRun, so the case's own number stands whatever the revive does to the
        // count.
        stats->SetValue(STAT::KeepRunningUsed, c.keepRunningUsed);
        const float diedAt = engine::Time::time();
        player->ZeroEnergy(MainCharacterController::EndGameSituation::Collision);
        player->ZeroEnergy(MainCharacterController::EndGameSituation::Collision);  // a second report is ignored
        EXPECT_EQ(runner->Count("collision death"), 1);
        EXPECT_TRUE(energy->paused);
        // 400 frames are about 6.7 s, ample for the longest delay of 3 s.
        ASSERT_TRUE(RunUntilEnded(400));
        // Both times are game time read from the same clock. The tolerance of 0.02 s is just over
        // one frame of 1/60 s, as the delay can only end on a frame.
        EXPECT_NEAR(runner->TimeOf("ended") - diedAt, c.delay, 0.02f);
        EXPECT_EQ(log.Has("no UI to offer the revive"), c.offered);
        EXPECT_EQ(runner->Count("ended"), 1);
    }
}

TEST_F(FacadeDeath, TheFirstHitsSlowMotionEndsSoTheDeathAfterItStillReachesTheOffer) {
    // One point more than a head-on hit costs: the first hit leaves the character alive and the
    // second one kills.
    SetLife(kHeadDamage + 1);
    const float before = engine::Time::timeScale();
    player->HeadOnCollision(Obstacle("First"));
    ASSERT_EQ(player->State(), State::Alive);
    EXPECT_LT(engine::Time::timeScale(), before) << "the first collision slows the game down";
    Frames(60);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), before) << "and comes back to the speed it had";

    player->HeadOnCollision(Obstacle("Second"));
    ASSERT_EQ(player->State(), State::Dead);
    // 120 frames hold the one-second delay only if time runs at normal speed again; a time scale
    // stuck near zero would keep the offer from coming.
    EXPECT_TRUE(RunUntilEnded(120)) << "the delayed offer fires: game time runs";
}

TEST_F(FacadeDeath, AReviveBringsTheCharacterBackWithFullPowerAndTheReviveLife) {
    // With no life left the next head-on hit is sure to kill, whatever damage reduction applies.
    SetLife(0);
    player->HeadOnCollision(Obstacle("Wall"));
    ASSERT_EQ(player->State(), State::Dead);
    EXPECT_TRUE(energy->paused);

    // No frame runs between the death and the checks below, so the revive must restore state,
    // meters and life within this call, before the delayed offer is due.
    player->ContinueRun();
    EXPECT_EQ(player->State(), State::Alive);
    EXPECT_FALSE(energy->paused);
    EXPECT_EQ(Power(), kMaxPower);
    EXPECT_FLOAT_EQ(Life(), kReviveLife);
    EXPECT_EQ(runner->Count("continued"), 1);
}

TEST_F(FacadeDeath, TheMetersRunOnlyOnceTheRunIsHandedOver) {
    // The rig's own meters were already released in SetUp, so the paused start can be seen only on
    // a new controller.
    auto* fresh = level->gameObject()->AddComponent<Brivo::EnergyController>();
    // The level has to point to the new controller before the hand-over, since the player is never
    // given it directly.
    level->energyController = fresh;
    fresh->InitMission(Brivo::Enums::MissionType::None);
    fresh->AddToEnergyValue(Brivo::EnergyType::Power, 1);
    EXPECT_EQ(fresh->GetRuntimeEnergy(Brivo::EnergyType::Power).curValueInt, kMaxPower) << "paused until handed over";
    player->HandOverRunToPlayer();
    fresh->AddToEnergyValue(Brivo::EnergyType::Power, 1);
    // The same call that was ignored before now counts. It also shows that adding can exceed the
    // starting maximum: 3 + 1 = 4.
    EXPECT_EQ(fresh->GetRuntimeEnergy(Brivo::EnergyType::Power).curValueInt, kMaxPower + 1);
}

// The life comes from the same row of the attribute table that the character's attributes use.
TEST_F(FacadeDeath, TheStartingLifeIsTheHitPointRowOfTheRolesLevelUpToTheTopLevel) {
    auto characters = std::make_shared<Brivo::CharacterInfoAsset>();
    Brivo::CharacterInfoAsset::CharacterInfo info;
    info.Character = Brivo::Enums::Character::Roduredo;
    info.characterID = 1002;
    // Sizing the list to the enum's value puts the entry at index value - 1, the last slot; the
    // slots before it stay default.
    characters->Characters.resize(static_cast<std::size_t>(Brivo::Enums::Character::Roduredo));
    characters->Characters.back() = info;
    registry->characterInfoAsset = characters;
    player->currentCharacter = Brivo::Enums::Character::Roduredo;
    data->SelectedCharacter(Brivo::Enums::Character::Roduredo);

    const auto& rows = Morvane::Excel2Json::Export::TableHelper::AllTables().attributes.Data;
    // At least two rows are needed for level 1 and the top level to be different cases.
    ASSERT_GE(rows.size(), 2u);
    Brivo::ArchiveKit::UnlockRole(1002, false);
    const auto top = static_cast<std::int32_t>(rows.size());
    for (const std::int32_t wanted : {0, 1, top}) {
        SCOPED_TRACE(wanted);
        const std::int32_t now = Brivo::ArchiveKit::GetRoleAttributeLv(Brivo::AttributeType::HpAttribute, 1002);
        // SetRoleLv takes a change and not a target, hence the difference: going from level 1 to
        // the top adds top - 1.
        Brivo::ArchiveKit::SetRoleLv(1002, Brivo::AttributeType::HpAttribute, false, wanted - now);
        ASSERT_EQ(Brivo::ArchiveKit::GetRoleAttributeLv(Brivo::AttributeType::HpAttribute, 1002), wanted);
        log.Clear();
        player->InitCharacterLife();
        // Compared with the attribute lookup and not with a fixed number, so the table can be
        // rebalanced without touching the test. The check for more than 0 then rules out both
        // sides being empty.
        EXPECT_FLOAT_EQ(Life(), data->GetCharacterAttributes(Brivo::AttributeType::HpAttribute));
        EXPECT_GT(Life(), 0);
        EXPECT_EQ(log.Errors(), 0) << log.All();
    }
}

}  // namespace
}  // namespace facadetest
