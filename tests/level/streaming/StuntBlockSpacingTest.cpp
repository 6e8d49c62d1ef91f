// Stunt blocks laid into the streamed track: only once stunts are unlocked, or in a star-point
// mission (which needs them to score), at the mission's own spacing when it has one.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "app/root/Main.h"
#include "playerdata/tables/MissionsAsset.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "tests/level/streaming/SiteRig.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using leveltest::BlockType;
using leveltest::MakeSite;
using leveltest::Site;
using leveltest::SiteRig;

constexpr Site kSite = Site::MiniScene_MiniTown;
constexpr std::int32_t kStuntId = 150;
constexpr float kTuningSpacing = 300;

std::shared_ptr<Brivo::SiteTemplate> SiteWithStunts() {
    auto site = MakeSite(kSite, {{101, BlockType::StartingBlock, 3}, {102, BlockType::Default, 4}, {103, BlockType::Default, 5}},
                         {7.5f, 0, 21});
    Brivo::BlockGroupSO::BlockTemplate stunt(kSite, static_cast<Brivo::BlockIdentifier>(kStuntId), BlockType::Stunt, Site::None,
                                             Site::None, Brivo::Enums::BlockDifficulty::VeryEasy, 0, 0, false,
                                             Brivo::BlockFlags::None, 4, {}, {}, {}, {}, {});
    stunt.UsedInGame = true;
    site->TransitionBlocks->Blocks.push_back(std::move(stunt));
    site->CategorizeBlocks();
    site->ResetRunValues();
    return site;
}

std::shared_ptr<Brivo::GeneralConfigsAsset> Tuning() {
    auto tuning = leveltest::QuietTuning();
    tuning->StuntBlockSpacing = kTuningSpacing;
    return tuning;
}

struct Case {
    const char* name;
    Brivo::Enums::MissionType missionType;
    std::int32_t missionSpacing;  // 0: no mission record at the run's index
    float spacing;                // 0: no stunt block at all
};

class StuntSpacing : public ::testing::TestWithParam<Case> {};

TEST_P(StuntSpacing, StuntBlocksComeOnlyWhenTheRunNeedsThemAtItsSpacing) {
    const Case& c = GetParam();
    testing_support::LogCapture log;
    SiteRig rig{7, {SiteWithStunts()}, 20.0f, Tuning()};
    // Stunts stay locked: there is no player data to unlock them.
    Brivo::RuntimeStatisticsData* stats = Brivo::Main::instance.Get()->runtimeStatisticsDataValues;
    ASSERT_TRUE(stats);
    stats->MissionType = c.missionType;
    stats->CurrentMissionIndex = 0;
    if (c.missionSpacing > 0) {
        rig.registry->missionsAsset = std::make_shared<Brivo::MissionsAsset>();
        Brivo::Mission mission;
        mission.TargetSpacing1 = mission.TargetSpacing2 = mission.TargetSpacing3 = c.missionSpacing;
        rig.registry->missionsAsset->Missions.push_back(mission);
    }
    ASSERT_TRUE(rig.stream.Start()) << log.All();
    rig.stream.DriveTo(1800);

    std::vector<float> stunts;
    for (const leveltest::BuiltBlock& b : rig.stream.built())
        if (b.id == kStuntId) stunts.push_back(b.z);
    if (c.spacing == 0) {
        EXPECT_TRUE(stunts.empty()) << stunts.size() << " stunt blocks";
        return;
    }
    ASSERT_GE(stunts.size(), 4u) << log.All();
    // Each stunt block follows the block that filled the spacing, so the gap is the spacing give or
    // take one block (at most 5 pieces) and the stunt block itself. The first one comes early: the
    // count starts part-way.
    for (std::size_t i = 2; i < stunts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(stunts[i] - stunts[i - 1], c.spacing - 30);
        EXPECT_LE(stunts[i] - stunts[i - 1], c.spacing + 30 + 24);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StuntSpacing,
    ::testing::Values(Case{"a free run with stunts locked", Brivo::Enums::MissionType::None, 0, 0},
                      Case{"another mission with stunts locked", Brivo::Enums::MissionType::Collect_Cup, 150, 0},
                      Case{"a star-point mission without its record: the tuning's spacing", Brivo::Enums::MissionType::Get_StarPoint,
                           0, kTuningSpacing},
                      Case{"a star-point mission: its own spacing", Brivo::Enums::MissionType::Get_StarPoint, 150, 150}),
    [](const ::testing::TestParamInfo<Case>& param) {
        std::string name = param.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
