// Super powers through the player facade: while they run, a head-on hit costs neither power nor
// life; once they end, the same hit costs both again.
#include <gtest/gtest.h>

#include "engine/time/Time.h"

#include "tests/runmodes/skills/PowerUpSupport.h"
#include "tests/runner/FacadeRig.h"

namespace {

using namespace poweruptest;

class SuperPowersHit : public facadetest::FacadeRig {
protected:
    void SetUp() override {
        FacadeRig::SetUp();
        ClearFlags();
        registry->characterInfoAsset = Characters();
        LoadItems(*registry);
        executer = AttachExecuter(*root);
        data->SelectedCharacter(Character::Yolvar);
        log.Clear();
    }
    void TearDown() override {
        executer->KillAllSkills();
        ClearFlags();
        FacadeRig::TearDown();
    }

    Varnel::Skills::SkillExecuter* executer = nullptr;
};

TEST_F(SuperPowersHit, AHeadOnHitCostsNothingWhileTheyRunAndTheUsualOnceTheyEnd) {
    const bool& on = Varnel::Skills::SuperPowersSkill::SuperPowersActive;
    const float start = engine::Time::time();
    Brivo::Collectable::StartSkill_SuperPowers(nullptr);
    ASSERT_TRUE(on);
    Frames(2);
    player->HeadOnCollision(Obstacle("Wall"));
    EXPECT_EQ(Power(), kMaxPower);
    EXPECT_FLOAT_EQ(Life(), 100);

    // Level 0: 5 s of game time (the hit's slow motion stretches it in frames).
    for (int frames = 0; on && frames < 10 * 60; ++frames) Frame();
    ASSERT_FALSE(on);
    EXPECT_NEAR(engine::Time::time() - start, 5, 3.0f / 60);
    player->HeadOnCollision(Obstacle("Wall 2"));
    EXPECT_EQ(Power(), kMaxPower - 1);
    EXPECT_LT(Life(), 100);
}

}  // namespace
