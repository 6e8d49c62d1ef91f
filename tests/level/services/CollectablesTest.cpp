// Keeping the collectables of the queued blocks consistent with the run: health pick-ups shown by
// what the run allows, letters already collected replaced by missing ones, thrown coins landing
// beside a hole or beside (or on) a coin already there.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ServicesRig.h"
#include "engine/platform/Random.h"
#include "level/collectables/Collectable.h"
#include "runmodes/MoveTowardsTarget.h"
#include "runmodes/skills/PogostickSkill.h"

namespace servicestest {
namespace {

using Brivo::POWERUPSPAWNGROUP;

// Fixture for the collectables lying in queued blocks. The helpers place health pick-ups and
// letters on a block, and the tests then call the level's checks directly and read back what is
// shown, which letter is held or where a coin lands.
class Collectables : public ServicesRig {
protected:
    // The pogo flag is static and outlives the fixture. If it stayed on after a failed test, the
    // next one would start with the pogo pick-ups allowed.
    void TearDown() override {
        Varnel::Skills::PogostickSkill::PogostickActive = false;
        ServicesRig::TearDown();
    }
    // Besides being placed, the object is entered in the block's list of hidable collectables. The
    // shown flag sets the state from which the check has to change it.
    LaneObject* Hidable(RoadBlock* b, POWERUPSPAWNGROUP group, float z, bool shown) {
        LaneObject* lo = Put(b, "health", {0, 1, z}, LaneObjectType::Collectable_PowerIcon);
        lo->spawnGroup = group;
        lo->gameObject()->SetActive(shown);
        b->HidableCollectables->push_back(lo);
        return lo;
    }
    // The component stores letters as char16_t, while the tests write plain char. The casts here
    // and in LetterOf lose nothing for the letters used.
    LaneObject* Letter(RoadBlock* b, float z, char letter) {
        LaneObject* lo = Put(b, std::string("letter ") + letter, {0, 1, z}, LaneObjectType::Collectable_Letter);
        lo->gameObject()->AddComponent<Brivo::Collectable>()->SetLetter(static_cast<char16_t>(letter));
        b->MyBlockTemplate->LaneObjects.emplace_back();
        return lo;
    }
    // The object must carry a Collectable, as those made by Letter do; the component is used
    // without a null test.
    static char LetterOf(const LaneObject* lo) { return static_cast<char>(lo->gameObject()->GetComponent<Brivo::Collectable>()->letter); }
};

TEST_F(Collectables, HealthPickUpsShowAndThePogoOnesOnlyWhileThePogoStickRuns) {
    struct Case {
        POWERUPSPAWNGROUP group;
        bool shownStartingHidden;  // pogo stick off
        bool shownWithPogo;
    };
    const Case cases[] = {
        {POWERUPSPAWNGROUP::HealthCollectable, true, true},
        {POWERUPSPAWNGROUP::TrickyJumpHealthCollectable, false, true},
        {POWERUPSPAWNGROUP::TrickyJumpSuperPowersCollectable, false, true},
        {POWERUPSPAWNGROUP::Default, false, false},
    };
    RoadBlock* first = Block(-10, 5);
    RoadBlock* second = Block(20, 5);
    // Filled in pairs, one object in each block for every row, so objects[i] belongs to cases[i /
    // 2] and to block i % 2.
    std::vector<LaneObject*> objects;
    for (const Case& c : cases) {
        objects.push_back(Hidable(first, c.group, 5, false));
        objects.push_back(Hidable(second, c.group, 25, false));
    }
    // It belongs to a group that is shown with or without the pogo stick, so it can stay hidden
    // only because it is the object handed to the check.
    LaneObject* skipped = Hidable(first, POWERUPSPAWNGROUP::HealthCollectable, 8, false);

    level->CheckHidableCollectablesVisibility(skipped->gameObject());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "group " << static_cast<int>(cases[i / 2].group) << " block " << i % 2);
        EXPECT_EQ(Active(objects[i]), cases[i / 2].shownStartingHidden);
    }
    EXPECT_FALSE(Active(skipped)) << "the one being collected is left alone";

    Varnel::Skills::PogostickSkill::PogostickActive = true;
    level->CheckHidableCollectablesVisibility(nullptr);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "pogo, group " << static_cast<int>(cases[i / 2].group));
        EXPECT_EQ(Active(objects[i]), cases[i / 2].shownWithPogo);
    }
    Varnel::Skills::PogostickSkill::PogostickActive = false;
    level->CheckHidableCollectablesVisibility(nullptr);
    // Index 2 is the second row in the first block, a pick-up of a pogo group that the call before
    // had shown.
    EXPECT_FALSE(Active(objects[2])) << "the pogo stick's end hides them again";
}

TEST_F(Collectables, LettersAlreadyCollectedTakeAMissingOneAndTheSameSeedGivesTheSameLetters) {
    RoadBlock* first = Block(-10, 5);
    RoadBlock* second = Block(20, 5);
    LaneObject* collected = Letter(first, 5, 'A');
    LaneObject* missing = Letter(first, 10, 'C');
    LaneObject* justTaken = Letter(second, 25, 'A');
    LaneObject* elsewhere = Letter(second, 30, 'B');
    // A and B are not in this list, so the letters holding them count as collected and have to
    // change. C is in it and has to stay.
    energy->lettersLeft = {u'C', u'D', u'E'};

    // Each draw puts A and B back and seeds the source again. Without putting them back, the
    // second call would find letters that are still missing, leave them alone, and the comparison
    // would hold without anything having been drawn.
    auto draw = [&] {
        collected->gameObject()->GetComponent<Brivo::Collectable>()->SetLetter(u'A');
        elsewhere->gameObject()->GetComponent<Brivo::Collectable>()->SetLetter(u'B');
        engine::Random::InitState(1234);
        // The letter handed over holds an A, which would be replaced like the other one if it were
        // not left out.
        level->CheckLettersFromBlocks(justTaken);
        return std::vector<char>{LetterOf(collected), LetterOf(elsewhere)};
    };
    const std::vector<char> letters = draw();
    for (char c : letters) {
        SCOPED_TRACE(c);
        EXPECT_NE(std::find(energy->lettersLeft.begin(), energy->lettersLeft.end(), static_cast<char16_t>(c)), energy->lettersLeft.end());
    }
    EXPECT_EQ(LetterOf(missing), 'C') << "a letter still missing stays";
    EXPECT_EQ(LetterOf(justTaken), 'A') << "the letter being collected is left alone";
    EXPECT_EQ(draw(), letters) << "the engine's seeded source: a headless run repeats";

    // With an empty list there is nothing to draw from, so even a letter already collected has to
    // keep its value.
    energy->lettersLeft.clear();
    collected->gameObject()->GetComponent<Brivo::Collectable>()->SetLetter(u'A');
    level->CheckLettersFromBlocks(nullptr);
    EXPECT_EQ(LetterOf(collected), 'A') << "no letter left to give: nothing changes";
}

TEST_F(Collectables, AThrownCoinLandsBesideAHoleAndPairsWithOrStacksOnACoinThere) {
    RoadBlock* b = Block(-10, 10);
    const float middle = Brivo::LevelManager::GetLaneXPos(LANE::Middle, 1);
    Hole(b, {middle, 0, 20});
    // Either neighbouring lane would do. The seed makes the choice repeatable, and the checks
    // accept both sides by comparing the distance from the middle.
    engine::Random::InitState(99);
    LaneObject* thrown = Put(b, "thrown", {0, 5, 0}, LaneObjectType::Collectable_Coin);
    thrown->gameObject()->AddComponent<Brivo::Collectable>();
    // The call returns the spot to land on instead of the one asked for. It can also change the
    // coin already lying there, as the next step shows.
    const glm::vec3 overHole = level->CheckLandingPosition(thrown, {middle, 0, 20});
    EXPECT_NE(Brivo::LevelManager::GetClosestLane(overHole.x), LANE::Middle) << "never into the hole";
    EXPECT_FLOAT_EQ(std::fabs(overHole.x), kLaneWidth);

    const float left = Brivo::LevelManager::GetLaneXPos(LANE::Left, 1);
    LaneObject* lying = Put(b, "lying", {left, 0, 30}, LaneObjectType::Collectable_Coin);
    auto* lyingCoin = lying->gameObject()->AddComponent<Brivo::Collectable>();
    // Both coins give way by 0.4 in opposite directions, so they end up 0.8 apart around the spot
    // asked for. The Doubled mark on each tells later throws that the pair is complete.
    const glm::vec3 pair = level->CheckLandingPosition(thrown, {left, 0, 30});
    EXPECT_TRUE(lyingCoin->Doubled);
    EXPECT_TRUE(thrown->gameObject()->GetComponent<Brivo::Collectable>()->Doubled);
    EXPECT_FLOAT_EQ(lying->transform()->position().x, left + 0.4f) << "the coin there makes room";
    EXPECT_FLOAT_EQ(pair.x, left - 0.4f) << "and the two stand side by side";
    EXPECT_FLOAT_EQ(pair.z, 30);

    LaneObject* second = Put(b, "second", {0, 5, 0}, LaneObjectType::Collectable_Coin);
    second->gameObject()->AddComponent<Brivo::Collectable>();
    // The lying coin has moved to left + 0.4, so the throw aims there to meet it. As it is already
    // part of a pair, the new coin goes 0.8 above it instead of pushing it aside again.
    const glm::vec3 stacked = level->CheckLandingPosition(second, {left + 0.4f, 0, 30});
    EXPECT_FLOAT_EQ(stacked.y, lying->transform()->position().y + 0.8f) << "a second coin lands on the pair";

    // z 40 is 10 m past the pair, far enough for neither coin to matter.
    const glm::vec3 free = level->CheckLandingPosition(second, {left, 0, 40});
    EXPECT_EQ(free, glm::vec3(left, 0, 40)) << "an empty spot is kept";
}

TEST_F(Collectables, AFlownCoinArrivesAtItsSpotAlongAnArc) {
    RoadBlock* b = Block(-10, 10);
    LaneObject* coin = Put(b, "coin", {0, 1, 0}, LaneObjectType::Collectable_Coin);
    coin->gameObject()->AddComponent<Brivo::Collectable>();
    Frame();  // the coin's first frame, as on a track built ahead
    // The test keeps its own share of the mover, because the coin lets go of its link on landing
    // and the mover is still asked for its state after that.
    const std::shared_ptr<Brivo::MoveTowardsTarget> mover = level->FlyCoinToPosition(coin, {2.5f, 0, 10}, 20, false);
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(coin->moveTowardsTarget, mover);
    float highest = 0;
    // The limit of 60 frames makes a mover that does not arrive fail the check below instead of
    // looping without end. The height is read after each frame, as the peak lies somewhere in
    // between.
    for (int i = 0; i < 60 && mover->isMovingTowardsTarget(); ++i) {
        Frame();
        highest = std::max(highest, coin->transform()->position().y);
    }
    EXPECT_FALSE(mover->isMovingTowardsTarget());
    EXPECT_EQ(coin->transform()->position(), glm::vec3(2.5f, 0, 10));
    // The coin starts at height 1 and lands at 0, so a straight path would not rise above 1. Half
    // the height modifier on top leaves room for a peak that falls between two frames.
    EXPECT_GT(highest, 1.0f + tuning->destructionCoinSettings.CoinHeightModifier * 0.5f) << "over an arc, not a straight line";
    EXPECT_FALSE(coin->moveTowardsTarget) << "a landed coin is unlinked from its mover";
    EXPECT_EQ(level->FlyCoinToPosition(coin, {0, 0, 20}, 20, false), coin->moveTowardsTarget) << "the next throw links a mover again";
}

}  // namespace
}  // namespace servicestest
