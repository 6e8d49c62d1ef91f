// The random choices of the collectables: the weighted pick of a power-up slot on the level's seeded
// streams, and the letter a letter collectable shows, from the engine's seeded generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tools/Tools.h"
#include "engine/platform/MT19937.h"
#include "engine/platform/Random.h"
#include "engine/platform/Seeding.h"
#include "level/EnergyController.h"
#include "tests/level/collectables/CollectableRig.h"

namespace collecttest {
namespace {

using Available = std::vector<CollectableCreator::AvailableCollectable>;

constexpr LaneObjectType kA = LaneObjectType::Collectable_Magnet;
constexpr LaneObjectType kB = LaneObjectType::Collectable_DoubleCoins;
constexpr LaneObjectType kC = LaneObjectType::Collectable_EnergyBattery;
// None has two roles here: it is the result when nothing is picked, and it can stand in a list as
// an entry with a weight of its own.
constexpr LaneObjectType kNothing = LaneObjectType::None;

struct PickCase {
    const char* what;
    Available list;
    // None means that the run has no bonus.
    LaneObjectType bonus;
    // The weights the pick must follow; empty: no pick and no draw.
    std::vector<float> weights;
};

class WeightedPick : public CollectableRig, public ::testing::WithParamInterface<PickCase> {};

// Each pick is checked against a reference: the same selection over the weights written out in the
// table, fed by a copy of the slot's generator. Picks agree over 64 draws only if the creator
// adjusts the weights in the same way.
TEST_P(WeightedPick, PicksFollowTheWeightsOnTheSlotsStream) {
    const PickCase& c = GetParam();
    constexpr std::uint8_t kStream = 3;
    // Copied by value before the first pick, so the twin yields the same numbers without moving
    // the level's stream.
    engine::MT19937 twin = *level->randGens[kStream];
    for (int draw = 0; draw < 64; ++draw) {
        SCOPED_TRACE(draw);
        const LaneObjectType picked = CollectableCreator::RandomizeCollectable(&c.list, kStream, c.bonus);
        // The twin is not advanced here, so the comparison after the loop shows that the refused
        // picks drew nothing.
        if (c.weights.empty()) {
            EXPECT_EQ(picked, kNothing);
            continue;
        }
        const std::int32_t index = Varnel::Tools::doRandomSelect(c.weights, twin);
        // An assertion and not an expectation, because the index is used on the list right below.
        ASSERT_GE(index, 0);
        EXPECT_EQ(picked, c.list[static_cast<std::size_t>(index)].CollectableType);
    }
    // One number per pick, none for a slot that cannot pick.
    EXPECT_EQ(level->randGens[kStream]->NextUInt32(), twin.NextUInt32());
}

// A bonus in the list doubles its own weight and halves the others, so 10, 30, 10 becomes 5, 60,
// 5. Under the cap, 80 leaves 20 of the next entry's 50, while the None entry keeps its 10. Test
// names use the index, since gtest does not accept spaces in them.
INSTANTIATE_TEST_SUITE_P(
    Weights, WeightedPick,
    ::testing::Values(PickCase{"plain weights", {{kA, 10}, {kB, 10}}, kNothing, {10, 10}},
                      PickCase{"a bonus later in the list halves the earlier ones", {{kA, 10}, {kB, 10}}, kB, {5, 20}},
                      PickCase{"a bonus first halves the later ones", {{kA, 10}, {kB, 10}}, kA, {20, 5}},
                      PickCase{"a bonus in the middle halves both sides", {{kA, 10}, {kB, 30}, {kC, 10}}, kB, {5, 60, 5}},
                      PickCase{"a bonus not in the list changes nothing", {{kA, 30}, {kB, 70}}, kC, {30, 70}},
                      // With a None entry the real entries are capped at a running sum of 100.
                      PickCase{"a list that may give nothing caps the sum", {{kA, 80}, {kB, 50}, {kNothing, 10}}, kNothing, {80, 20, 10}},
                      PickCase{"the nothing entry can be picked", {{kNothing, 50}, {kA, 50}}, kNothing, {50, 50}},
                      PickCase{"weights of 0.01 or less pick nothing", {{kA, 0.01f}, {kB, 0.005f}}, kNothing, {}},
                      PickCase{"an empty list picks nothing", {}, kNothing, {}}),
    [](const ::testing::TestParamInfo<PickCase>& p) { return "case" + std::to_string(p.index); });

// A null list is a valid call, even with a bonus set: it gives None and leaves the stream where it
// was.
TEST_F(CollectableRig, AMissingListPicksNothingAndDrawsNothing) {
    engine::MT19937 twin = *level->randGens[1];
    EXPECT_EQ(CollectableCreator::RandomizeCollectable(nullptr, 1, kA), kNothing);
    EXPECT_EQ(level->randGens[1]->NextUInt32(), twin.NextUInt32());
}

TEST_F(CollectableRig, TheSameSeedGivesTheSameLettersOnEveryRun) {
    engine::SceneObject* energyObject = engine::SceneObject::Create("Energy");
    auto* energy = energyObject->AddComponent<Brivo::EnergyController>();
    level->energyController = energy;
    // Five different letters, so a changed draw shows up as a changed letter.
    energy->lettersLeft = {u'B', u'R', u'I', u'V', u'O'};
    auto lettersOf = [&](std::uint32_t seed) {
        // Seeded inside the helper, so each run starts from the same state however many numbers
        // were drawn before it.
        engine::SeedAllGenerators(seed);
        std::u16string shown;
        for (int i = 0; i < 12; ++i) {
            MakeBlock({Single(LaneObjectType::Collectable_Letter, 5)});
            RunJob();
            shown.push_back(Placed(0)->gameObject()->GetComponent<Collectable>()->letter);
            // Given back after each letter, so the twelve rounds do not use up the pool.
            block->ReturnCollectablesToPool(false);
        }
        return shown;
    };
    const std::u16string first = lettersOf(7);
    EXPECT_EQ(lettersOf(7), first);
    // Drawn from the engine's generator: the same draws pick the same letters.
    engine::SeedAllGenerators(7);
    std::u16string expected;
    // The upper bound is exclusive, so the indices run from 0 to 4. The strings match only if
    // placing a letter draws one number from this generator and nothing else draws in between.
    for (int i = 0; i < 12; ++i) expected.push_back(energy->lettersLeft[static_cast<std::size_t>(engine::Random::Range(0, 5))]);
    EXPECT_EQ(first, expected);
    // A fixed letter order would pass the checks for equal seeds; another seed has to give another
    // string.
    EXPECT_NE(lettersOf(8), first);
    // The seeding applies to the whole process, so it is undone for the tests that follow.
    engine::UnseedGenerators();
}

}  // namespace
}  // namespace collecttest
