// The site-change decision: which list (forced or optional) the weights choose, which site the
// accumulated pick weights choose, how restriction masks read (0 allows every site, as in the block
// filter), and the quick optional try that allows no forced change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/streaming/LevelController_CheckChangeSite.h"
#include "playerdata/data/Mission.h"
#include "playerdata/tables/MissionsAsset.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "tests/level/streaming/SiteRig.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Brivo::LevelManager;
using Brivo::Enums::SiteFlags;
using leveltest::BlockType;
using leveltest::MakeSite;
using leveltest::Site;
using leveltest::SiteRig;
using Check = Brivo::JobQueueJobs::LevelController_CheckChangeSite;

// Puts a home site and three target sites on a running level stream, sets their weights by hand,
// runs one site-change decision and reads the identifier of the transition block it queued. Each
// way out of home has its own identifier, so that number alone tells which list and which target
// were chosen. RewindTo replaces the decision's random generator with one whose first draw is
// known, so nothing else may draw from that stream before Decide. One test leaves the stream out
// and calls the weight walk directly.
constexpr std::uint8_t kStream = static_cast<std::uint8_t>(LevelManager::RANDOMGENS::Update_CheckChangeSite);
constexpr Site kHome = Site::MiniScene_MiniTown;
constexpr Site kA = Site::MiniScene_SweetTown;
constexpr Site kB = Site::MiniScene_FossilMuseum;
constexpr Site kC = Site::MiniScene_YouLeYuan;

std::int32_t Bit(Site s) { return 1 << static_cast<std::int32_t>(s); }

// Home has forced entrances to A, B and C (ids 31x) and an optional junction to A (id 320).
std::vector<std::shared_ptr<Brivo::SiteTemplate>> Sites() {
    auto home = MakeSite(kHome,
                         {{101, BlockType::StartingBlock, 3},
                          {102, BlockType::Default, 4},
                          {103, BlockType::Default, 5},
                          {311, BlockType::SiteEntrance, 2, kA},
                          {312, BlockType::SiteEntrance, 2, kB},
                          {313, BlockType::SiteEntrance, 2, kC},
                          {320, BlockType::Junction_Right, 4, kA}},
                         {7.5f, 0, 21});
    std::vector<std::shared_ptr<Brivo::SiteTemplate>> sites{home};
    // Identifiers run on across the targets: A gets 400 and 401, B 402 and 403, C 404 and 405.
    // Both id++ in one call are well ordered, because the elements of a braced list are evaluated
    // from left to right.
    std::int32_t id = 400;
    for (const Site s : {kA, kB, kC})
        sites.push_back(MakeSite(s, {{id++, BlockType::StartingBlock, 3}, {id++, BlockType::Default, 4}}, {7.5f, 0, 21}));
    return sites;
}

class Decision : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    SiteRig rig{21, Sites(), 20.0f};

    void SetUp() override { ASSERT_TRUE(rig.stream.Start()) << log.All(); }

    Brivo::SiteTemplate& Home() { return *rig.registry->SiteTemplates[static_cast<std::size_t>(kHome)]; }
    Brivo::SiteTemplate& Of(Site s) { return *rig.registry->SiteTemplates[static_cast<std::size_t>(s)]; }

    // Overwrites all three fields of the shared weight. A test either gives an add and starts from
    // 0, counting on the decision to add it once, or gives an add of 0 so that the accumulated
    // value counts as written.
    static void SetWeight(const std::shared_ptr<Brivo::SiteTemplate::RandomWeight>& w, float add, float accumulated) {
        w->WeightAdd = add;
        w->WeightMultOnChoose = 0;
        w->WeightAccumulated = accumulated;
    }

    // Rewinds the decision's stream to a seed whose first draw lies in [lo, hi); that draw.
    float RewindTo(float lo, float hi) {
        for (std::uint32_t seed = 1; seed < 100000; ++seed) {
            rig.level().randGens[kStream] = std::make_unique<engine::MT19937>(seed);
            const float r = LevelManager::RandomFloat(kStream);
            if (r >= lo && r < hi) {
                // The probing draw has used up the first value, so the generator is built again
                // from the same seed. Otherwise the decision would start from the second draw and
                // r would say nothing about its choice.
                rig.level().randGens[kStream] = std::make_unique<engine::MT19937>(seed);
                return r;
            }
        }
        // The fatal ASSERT macros cannot be used in a function that returns a value, so this
        // records the failure and the test goes on with -1 as r.
        ADD_FAILURE() << "no seed draws in [" << lo << ", " << hi << ")";
        return -1;
    }

    // The transition the decision laid: the id of the last transition block queued, 0 for none.
    std::int32_t Decide(bool allowForcedChange) {
        // Blocks queued earlier are left out by their position, which holds as long as Update
        // appends new ones and takes none away from the front.
        const std::size_t before = rig.level().ActiveBlocks.size();
        Check::Update(*rig.level().MyJobQueue, kStream, allowForcedChange);
        for (std::size_t i = before; i < rig.level().ActiveBlocks.size(); ++i) {
            const auto& t = *rig.level().ActiveBlocks[i]->Template;
            // The first transition among the new blocks is the answer; 0 can stand for none
            // because no block here has that identifier.
            if (t.TransitionBlock) return static_cast<std::int32_t>(t.BlockIdentifier);
        }
        return 0;
    }
};

struct ListCase {
    float lo, hi;  // the stream's draw r lies here
    bool allowForced;
    bool forced;  // the forced lists are used
};

class ForcedOrOptional : public Decision, public ::testing::WithParamInterface<ListCase> {};

// Forced weight 300 and optional weight 100 after adding: forced when r x 400 < 300.
TEST_P(ForcedOrOptional, ForcedBelowThreeQuarters) {
    const ListCase& c = GetParam();
    SetWeight(Home().WeightForcedTransition, 300, 0);
    SetWeight(Home().WeightOptionalTransition, 100, 0);
    for (const Site s : {kA, kB, kC}) SetWeight(Of(s).WeightPickByRandom, 100, 0);
    const float r = RewindTo(c.lo, c.hi);
    SCOPED_TRACE(testing::Message() << "r " << r);
    const std::int32_t laid = Decide(c.allowForced);
    if (c.forced)
        EXPECT_TRUE(laid == 311 || laid == 312 || laid == 313) << laid << log.All();
    else
        EXPECT_EQ(laid, 320) << log.All();
}

// At r 0.70 the product is 280, below 300, so forced; at exactly 0.75 it is 300, not below, so
// optional. The last row repeats the low draw of the first with forced changes refused and must
// still lay 320.
INSTANTIATE_TEST_SUITE_P(Draws, ForcedOrOptional,
                         ::testing::Values(ListCase{0.0f, 0.2f, true, true}, ListCase{0.70f, 0.75f, true, true},
                                           ListCase{0.75f, 0.80f, true, false}, ListCase{0.95f, 1.0f, true, false},
                                           ListCase{0.0f, 0.2f, false, false}));

struct PickCase {
    float lo, hi;
    Site chosen;
};

class WeightedPick : public Decision, public ::testing::WithParamInterface<PickCase> {};

// Pick weights 100, -100 and 300 for A, B, C (total 300): x = 300 r; A below 100, B never (a
// negative weight only gives back), C otherwise.
TEST_P(WeightedPick, AThenNeverBThenC) {
    const PickCase& c = GetParam();
    // 1000 against 0 makes the forced list win for any r below 1, so the draw is left to steer the
    // pick of the site.
    SetWeight(Home().WeightForcedTransition, 1000, 0);
    SetWeight(Home().WeightOptionalTransition, 0, 0);
    SetWeight(Of(kA).WeightPickByRandom, 0, 100);
    SetWeight(Of(kB).WeightPickByRandom, 0, -100);
    SetWeight(Of(kC).WeightPickByRandom, 0, 300);
    const float r = RewindTo(c.lo, c.hi);
    SCOPED_TRACE(testing::Message() << "r " << r);
    const std::int32_t expected = c.chosen == kA ? 311 : 313;
    EXPECT_EQ(Decide(true), expected) << log.All();
}

// At r 0.5, x is 150: A takes off 100, B's -100 brings the remaining 50 back to 150, and C's 300
// covers it. The ranges leave a gap around r = 1/3, where x equals A's 100.
INSTANTIATE_TEST_SUITE_P(Draws, WeightedPick,
                         ::testing::Values(PickCase{0.0f, 0.3f, kA}, PickCase{0.34f, 0.66f, kC}, PickCase{0.9f, 1.0f, kC}));

TEST_F(Decision, TheWeightedWalkReadsMasksAsTheBlockFilterDoes) {
    SetWeight(Of(kA).WeightPickByRandom, 0, 100);
    SetWeight(Of(kB).WeightPickByRandom, 0, -100);
    SetWeight(Of(kC).WeightPickByRandom, 0, 300);
    const std::vector<Site> list{kA, kB, kC};
    struct Row {
        const char* name;
        std::int32_t mask;
        float r;
        float total;
        Site chosen;  // None: no site
    } rows[] = {
        {"all sites, r 0.5: x 150 passes A and B", -1, 0.5f, 300, kC},
        {"all sites, r 0.1", -1, 0.1f, 300, kA},
        {"mask 0 allows every site", 0, 0.5f, 300, kC},
        {"B and C only: x 100 passes B", Bit(kB) | Bit(kC), 0.5f, 200, kC},
        {"A only", Bit(kA), 0.99f, 100, kA},
        {"none of the listed sites", Bit(kHome), 0.5f, 0, Site::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(Check::GetTotalWeight(list, row.mask), row.total);
        // For B and C, x is 0.5 x 200 = 100; B raises it to 200, still under C's 300. In the last
        // row the mask is not 0 but matches no listed site, so the result is null and is compared
        // as Site::None.
        const auto s = Check::GetWeightedRandomSite(row.r, row.total, list, row.mask);
        EXPECT_EQ(s ? s->site : Site::None, row.chosen);
    }
    // A walk that spends x without a pick ends on the last allowed site.
    const auto last = Check::GetWeightedRandomSite(1.0f, 1000, list, Bit(kA) | Bit(kB));
    ASSERT_TRUE(last);
    // x starts at 1000: A leaves 900, B's negative weight makes it 1000 again and C is masked out,
    // so the walk ends on B.
    EXPECT_EQ(last->site, kB);
}

struct MaskCase {
    const char* name;
    SiteFlags missionMask;
    SiteFlags unlocked;
    bool changes;
    bool logged;  // "No BlockTemplate found"
};

class MissionMask : public Decision, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MissionMask, DecidesWhereTheMissionAndTheUnlocksAllow) {
    const MaskCase& c = GetParam();
    rig.registry->missionsAsset = std::make_shared<Brivo::MissionsAsset>();
    Brivo::Mission mission;
    // Has to be set before push_back, which stores a copy.
    mission.SiteRestrictions = c.missionMask;
    rig.registry->missionsAsset->Missions.push_back(mission);
    Brivo::RuntimeStatisticsData& stats = *Brivo::Main::instance.Get()->runtimeStatisticsDataValues;
    stats.PlayMode = Brivo::PLAYMODE::mission;
    stats.MissionType = Brivo::Enums::MissionType::Run;
    stats.CurrentMissionIndex = 0;
    rig.level().unlockedSitesFlag = c.unlocked;
    SetWeight(Home().WeightForcedTransition, 1000, 0);
    SetWeight(Home().WeightOptionalTransition, 0, 0);
    for (const Site s : {kA, kB, kC}) SetWeight(Of(s).WeightPickByRandom, 100, 0);
    const std::int32_t laid = Decide(true);
    EXPECT_EQ(laid != 0, c.changes) << laid << log.All();
    if (c.changes && c.missionMask != SiteFlags::None) {
        EXPECT_EQ(laid, 312) << "only B is allowed";
    }
    EXPECT_EQ(log.Has("No BlockTemplate found for site MiniScene_MiniTown"), c.logged) << log.All();
    // The statistics are reached through Main::instance and not held by the fixture, so they are
    // put back by hand. The checks above are EXPECTs, which do not end the test, so this also runs
    // after one fails.
    stats.PlayMode = Brivo::PLAYMODE::None;
    stats.MissionType = Brivo::Enums::MissionType::None;
}

// Unlocks narrow the mission's mask: B alone, with home and A unlocked, leaves no common site and
// nothing is laid. Home alone is also quiet, while home plus a site it has no transition to gets
// as far as the search and logs that no template was found.
INSTANTIATE_TEST_SUITE_P(
    Masks, MissionMask,
    ::testing::Values(MaskCase{"NoRestriction", SiteFlags::None, SiteFlags::Any, true, false},
                      MaskCase{"NoRestrictionNoUnlockFlags", SiteFlags::None, SiteFlags::None, true, false},
                      MaskCase{"OnlyB", static_cast<SiteFlags>(Bit(kB)), SiteFlags::Any, true, false},
                      MaskCase{"OnlyBLocked", static_cast<SiteFlags>(Bit(kB)), static_cast<SiteFlags>(Bit(kHome) | Bit(kA)), false, false},
                      MaskCase{"OnlyHome", static_cast<SiteFlags>(Bit(kHome)), SiteFlags::Any, false, false},
                      MaskCase{"HomeAndAnUnreachableSite", static_cast<SiteFlags>(Bit(kHome) | Bit(Site::MiniScene_Plante)),
                               SiteFlags::Any, false, true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
