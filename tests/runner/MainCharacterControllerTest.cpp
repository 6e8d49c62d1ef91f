// The player facade: gestures to the active mode, hits to life and power, invulnerability, modes.
#include <gtest/gtest.h>

#include "FacadeRig.h"
#include "meta/archive/ArchiveKit.h"

namespace facadetest {
namespace {

using Brivo::Enums::GameMode;
using SWIPE = ::Enums::SWIPETYPE;

// Feeds gestures, hits and mode changes to the player object and checks what it passes on and what
// it charges. The runner here records the calls it receives as text, so the tests can compare both
// which calls arrive and in which order. Hits are judged by life, power, the hit flags and the
// alive or dead state. Mode changes go through the level, and the tests then look at which
// controller is active and which lane it was given.
class Facade : public FacadeRig {};

TEST_F(Facade, SwipesGoToTheActiveModeByTheirLongerAxis) {
    struct Case {
        float x, y;
        SWIPE type;
        const char* call;
    };
    // The number in each call is the size of the longer axis without its sign: (10, -30) becomes
    // "slide 30".
    const Case cases[] = {
        {30, 10, SWIPE::Right, "right 30"},   {-30, 10, SWIPE::Left, "left 30"},
        {10, 30, SWIPE::Up, "jump 30"},       {10, -30, SWIPE::Down, "slide 30"},
        {20, 20, SWIPE::Right, "right 20"},   {-20, -20, SWIPE::Left, "left 20"},  // a tie is horizontal
        {0, 0, SWIPE::Left, "left 0"},  // no movement at all is a left move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        runner->Clear();
        EXPECT_EQ(player->HandleSwipeInput(c.x, c.y), c.type);
        EXPECT_EQ(player->lastSwipeType, c.type);
        // Comparing the whole list also proves that one swipe causes exactly one call, which needs
        // the Clear at the start of each case.
        EXPECT_EQ(runner->calls, std::vector<std::string>{c.call});
    }
}

TEST_F(Facade, AHoldIsTakenOnceAndASlideDownReleasesIt) {
    runner->Clear();
    EXPECT_TRUE(player->HandleHold());
    EXPECT_FALSE(player->HandleHold()) << "a hold already on is not asked again";
    EXPECT_EQ(runner->Count("hold"), 1);

    // A downward swipe ends the hold, and the mode gets the slide before the release.
    player->HandleSwipeInput(0, -40);
    EXPECT_FALSE(player->IsHolding);
    EXPECT_EQ(runner->calls, (std::vector<std::string>{"hold", "slide 40", "release"})) << "released after the slide";

    runner->holdAnswer = false;
    EXPECT_FALSE(player->HandleHold()) << "a mode that refuses the hold leaves it off";
    EXPECT_FALSE(player->IsHolding);
}

TEST_F(Facade, AHeadOnHitIntoARampInTheRunnersLaneOrTheLaneItMovesIntoChangesNothing) {
    struct Case {
        const char* name;
        float rampX;
        bool laneChange;
        bool ignored;
    };
    // All cases request the right lane, at x 2.5. The last two differ only in whether a lane
    // change is running: without one the requested lane does not count and the hit is taken.
    const Case cases[] = {
        {"ramp in the current lane", 0, false, true},
        {"ramp in the lane moved into", 2.5f, true, true},
        {"ramp in another lane", 2.5f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner->Clear();
        // A hit in one case leaves its flag and lost life behind, so both are reset before the
        // next.
        player->FullHitOn = false;
        SetLife(100);
        runner->CurrentLane = LANE::Middle;
        runner->LaneChangeInProgress = c.laneChange;
        runner->RequestedLane = LANE::Right;
        Brivo::LaneObject* obstacle = Obstacle("Ramp");
        engine::SceneObject* ramp = engine::SceneObject::Create("RampCollider");
        ramp->transform()->setPosition({c.rampX, 0, 10});
        obstacle->RampCollider = ramp->transform();

        player->HeadOnCollision(obstacle);
        EXPECT_EQ(player->FullHitOn, !c.ignored);
        EXPECT_EQ(Life() < 100, !c.ignored);
        EXPECT_EQ(runner->Count("punch"), c.ignored ? 0 : 1);
    }
}

TEST_F(Facade, WhileInvulnerableAHeadOnHitStillCountsAndPunchesButCostsNothing) {
    player->SetInvulnerable(true, 0);
    player->HeadOnCollision(Obstacle("Wall"));
    EXPECT_TRUE(player->FullHitOn);
    EXPECT_EQ(runner->Count("punch"), 1);
    EXPECT_EQ(Power(), kMaxPower);
    EXPECT_FLOAT_EQ(Life(), 100);
}

TEST_F(Facade, WithSuperPowersNoHitCostsPowerOrLife) {
    // The flag is set without invulnerability, so it alone has to spare power and life for both
    // kinds of hit.
    Varnel::Skills::SuperPowersSkill::SuperPowersActive = true;
    player->HeadOnCollision(Obstacle("Wall"));
    player->SideCollision(Obstacle("Post"));
    EXPECT_EQ(Power(), kMaxPower);
    EXPECT_FLOAT_EQ(Life(), 100);
    EXPECT_EQ(player->State(), State::Alive);
}

TEST_F(Facade, ASideHitCostsOnePowerAndTheReducedDamage) {
    // The role's damage-reduction level from the archive picks a non-zero reduction.
    Brivo::ArchiveKit::UnlockRole(1001, false);
    data->SelectedCharacter(Brivo::Enums::Character::Yolvar);
    Brivo::ArchiveKit::SetRoleLv(1001, Brivo::AttributeType::DamageReductionAttribute, false, 3);
    // The reduction is a fraction of the damage: 0.2 would leave 80 percent of kSideDamage. At
    // zero the life check below could not tell whether it was applied, so the test stops there.
    const float reduction = data->GetCharacterAttributes(Brivo::AttributeType::DamageReductionAttribute);
    ASSERT_GT(reduction, 0.0f) << "the table gives this level a reduction";

    player->SideCollision(Obstacle("Post"));
    EXPECT_TRUE(player->PartialHitOn);
    EXPECT_EQ(Power(), kMaxPower - 1);
    EXPECT_FLOAT_EQ(Life(), 100 - kSideDamage * (1 - reduction));

    player->SetInvulnerable(true, 0);
    player->SideCollision(Obstacle("Post2"));
    EXPECT_EQ(Power(), kMaxPower - 1) << "invulnerable: no cost";
}

TEST_F(Facade, LifeDecidesDeathNotPower) {
    // With no life left before the hit, the hit kills and the life stays where it was.
    SetLife(-3);
    // The result tells whether the hit killed. The damage is not subtracted from a life that is
    // already used up, and the death is passed to the mode once.
    EXPECT_TRUE(player->TakeDamageFromCollision(Obstacle("Wall"), kHeadDamage, false));
    EXPECT_FLOAT_EQ(Life(), -3);
    EXPECT_EQ(player->State(), State::Dead);
    EXPECT_EQ(runner->Count("collision death"), 1);
}

TEST_F(Facade, AHitThatLeavesLifeNeverKillsWhateverThePower) {
    // Three hits more than the power can pay for, each costing one life. Power is empty well
    // before the end, yet the character lives on; with a kMaxPower of 3, six hits would leave 94.
    for (int hit = 0; hit < kMaxPower + 3; ++hit) {
        SCOPED_TRACE(hit);
        EXPECT_FALSE(player->TakeDamageFromCollision(Obstacle("Wall"), 1, false));
    }
    EXPECT_FALSE(energy->HasEnergyLeft(Brivo::EnergyType::Power)) << "power ran out";
    EXPECT_EQ(player->State(), State::Alive);
    EXPECT_FLOAT_EQ(Life(), 100 - (kMaxPower + 3));
}

TEST_F(Facade, InstantKillLeavesNoPowerForGoodEvenAfterMoreHits) {
    tuning->BooleanFlags = static_cast<decltype(tuning->BooleanFlags)>(Brivo::BOOLEANFLAGS::EnableInstakill);
    // Repeating the loss takes power that is already empty through the same path again; the
    // ordinary loss after the flag is cleared then has to leave it empty too.
    for (int hit = 0; hit < 3; ++hit) energy->ProcessHeadOnCollisionEnergyLoss(Brivo::Enums::LaneObjectType::None);
    tuning->BooleanFlags = {};
    energy->ProcessHeadOnCollisionEnergyLoss(Brivo::Enums::LaneObjectType::None);
    EXPECT_FALSE(energy->HasEnergyLeft(Brivo::EnergyType::Power)) << "a loss below the smallest power must not wrap round";
}

TEST_F(Facade, InvulnerabilityLastsItsTimeOrUntilCleared) {
    player->SetInvulnerable(true, 0);
    Frames(200);
    EXPECT_TRUE(player->IsInvulnerable()) << "no duration: until cleared";
    // Clearing works at once, whatever duration is passed with it.
    player->SetInvulnerable(false, 5);
    EXPECT_FALSE(player->IsInvulnerable());

    player->SetInvulnerable(1.0f);
    // 45 frames make 0.75 s, so a frame here is 1/60 s.
    Frames(45);  // 0.75 s
    player->SetInvulnerable(1.0f);  // restarts from zero
    Frames(45);
    EXPECT_TRUE(player->IsInvulnerable()) << "1.5 s after the first start, 0.75 s after the restart";
    // 65 frames after the restart are about 1.08 s, just past the one second asked for.
    Frames(20);
    EXPECT_FALSE(player->IsInvulnerable());
    // The handle has to be empty once the time has run out by itself, not only after a clear.
    EXPECT_TRUE(player->InvulnerabilityHandle.IsEmpty());
}

TEST_F(Facade, SwitchingModesKeepsTheLaneAndMidWallKeepsTheMode) {
    // The wall run takes the wall of the side the character stands on.
    player->transform()->setPosition({-2.5f, 0, 0});
    runner->CurrentLane = LANE::Left;
    level->ChangeGameMode(GameMode::WallRun, 0);
    EXPECT_EQ(player->ActiveController.Get(), wall);
    EXPECT_EQ(wall->CurrentLane, LANE::Left);
    EXPECT_FALSE(wall->allowTwoSides);
    EXPECT_FALSE(runner->enabled());

    // The wall run gets a lane different from the one the runner left with. The later switches can
    // then show that the lane comes from the controller being left and not from an older value.
    wall->CurrentLane = LANE::Right;
    level->ChangeGameMode(GameMode::WallRunMidWall, 0);
    EXPECT_EQ(player->ActiveController.Get(), wall) << "mid-wall keeps the wall run";

    level->ChangeGameMode(GameMode::SuperHero, 0);
    EXPECT_EQ(player->ActiveController.Get(), flyer);
    EXPECT_EQ(flyer->CurrentLane, LANE::Right);
    // The refused mid-wall switch leaves no mark here: the previous controller is the wall run
    // itself.
    EXPECT_EQ(player->PreviousController.Get(), wall);

    level->ChangeGameMode(GameMode::RailSlide, 0);
    EXPECT_EQ(player->ActiveController.Get(), flyer) << "an unused mode keeps the active one";

    // Ending the mode brings back the default runner, which was left in the left lane but now
    // takes the right lane from the flyer and is enabled again.
    level->EndGameMode(0);
    EXPECT_EQ(player->ActiveController.Get(), runner);
    EXPECT_EQ(runner->CurrentLane, LANE::Right);
    EXPECT_TRUE(runner->enabled());
}

}  // namespace
}  // namespace facadetest
