// The shipped campaign: each level of the map is the runner's mission of the same index, asking what
// the map says with the thresholds the map grades by, and the missions open every locked site early.
#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <set>
#include <string>

#include "core/enums/GLOBALTYPE.h"
#include "framework/tables/TableHelper.h"
#include "framework/tables/TableMap.h"
#include "framework/tables/TableTaskType.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionDetailsSO.h"
#include "playerdata/tables/MissionsAsset.h"
#include "playerdata/tables/ThemeInfoAsset.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

using namespace Brivo;
namespace Enums = Brivo::Enums;
namespace Tables = Morvane::Excel2Json::Export;

int ParseInt(const std::string& text) {
    int value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size() && !text.empty()) << "not a number: " << text;
    return value;
}

class Campaign : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        UseGameContent();
        Tables::TableHelper::ResetForTests();
        missions = Load<MissionsAsset>("MissionsAsset.asset");
        details = Load<MissionDetailsSO>("MissionDetails.asset");
        ASSERT_TRUE(missions && details);
    }
    void TearDown() override {
        Tables::TableHelper::ResetForTests();
        AssetTest::TearDown();
    }
    template <class T>
    std::shared_ptr<T> Load(const std::string& key) {
        std::string error;
        auto asset = engine::AssetStore::Load<T>("ScriptObjectAssets/" + key, &error);
        EXPECT_TRUE(asset) << key << ": " << error;
        return asset;
    }

    std::shared_ptr<MissionsAsset> missions;
    std::shared_ptr<MissionDetailsSO> details;
};

// The map's task types and the runner's mission types they stand for (the settlement records the
// mission's value, and the map grades it by its task type).
const std::map<Tables::EnumTaskType, Enums::MissionType> kTypes = {
    {Tables::EnumTaskType::Chase, Enums::MissionType::Run},
    {Tables::EnumTaskType::GoldCup, Enums::MissionType::Collect_Cup},
    {Tables::EnumTaskType::StarPower, Enums::MissionType::Get_StarPoint},
    {Tables::EnumTaskType::PlotFragments, Enums::MissionType::Collect_WordCard},
    {Tables::EnumTaskType::DoubleMode, Enums::MissionType::Get_BreakPoint},
};

TEST_F(Campaign, EveryLevelOnTheMapIsTheMissionOfItsIndex) {
    auto tuning = Load<GeneralConfigsAsset>("GeneralConfigs.asset");
    ASSERT_TRUE(tuning);
    const auto& levels = Tables::TableHelper::AllTables().map.Data;
    ASSERT_FALSE(levels.empty());
    // A mission past the map could be reached by "next" but never shown or chosen.
    EXPECT_EQ(missions->Missions.size(), levels.size());
    std::set<Varnel::UserDataHandling::IntValues> slots;

    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Tables::TableMap& level = levels[i];
        SCOPED_TRACE("level " + std::to_string(i) + " " + level.TaskName);
        EXPECT_EQ(level.Id, static_cast<int>(i)) << "map ids run 0..N-1 without gaps";
        if (i >= missions->Missions.size()) {
            ADD_FAILURE() << "no mission: the level can be chosen but never won";
            continue;
        }
        const Mission& mission = missions->Missions[i];
        const Tables::TableTaskType* taskType = level.__TaskType();
        ASSERT_NE(taskType, nullptr);
        ASSERT_EQ(kTypes.count(taskType->__Enum()), 1u) << taskType->Name;
        const Enums::MissionType type = details->GetMissionType(mission.MissionGoal);
        EXPECT_EQ(static_cast<int>(type), static_cast<int>(kTypes.at(taskType->__Enum()))) << "map says " << taskType->Name;

        const std::string* shown[] = {&level.Task.Arg1, &level.Task.Arg2, &level.Task.Arg3};
        ASSERT_EQ(mission.targetMax.size(), 3u);
        for (std::int32_t s = 0; s < 3; ++s) {
            SCOPED_TRACE("star " + std::to_string(s + 1));
            const std::string& arg = *shown[s];
            if (type == Enums::MissionType::Collect_WordCard) {
                // A stage is won by spelling its word; the map grades by words completed.
                EXPECT_EQ(mission.GetTargetString(s), arg);
                EXPECT_EQ(mission.targetMax[static_cast<std::size_t>(s)], static_cast<std::int32_t>(arg.size()));
            } else {
                // The stage's target is the value the map needs for this star.
                EXPECT_EQ(mission.targetMax[static_cast<std::size_t>(s)], ParseInt(arg));
            }
            EXPECT_NE(level.TaskExplain.find(arg), std::string::npos) << "the explanation names " << arg;
        }
        if (type != Enums::MissionType::Collect_WordCard) {
            EXPECT_NE(level.TaskName.find(level.Task.Arg3), std::string::npos) << "the task names the three-star target";
        }
        // Stunt lanes come only from the mission before the first stunt mission on.
        if (type == Enums::MissionType::Get_StarPoint) {
            EXPECT_GE(static_cast<std::int32_t>(i), tuning->FirstStuntMission - 1);
        }
        EXPECT_NE(mission.SaveValueInt, Varnel::UserDataHandling::IntValues::None);
        EXPECT_TRUE(slots.insert(mission.SaveValueInt).second) << "two missions would share one record";
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// Sites open by the first star of a level (paid at once, claimed or not), each site once, all of
// them by the middle of the campaign.
TEST_F(Campaign, EveryLockedSiteIsOpenedByAnEarlyLevel) {
    auto themes = Load<ThemeInfoAsset>("ThemeInfoAsset.asset");
    ASSERT_TRUE(themes);
    std::set<int> locked;
    for (const auto& info : themes->SiteInfos)
        if (info.Site != Enums::Site::None && info.UnlockValue != Varnel::UserDataHandling::IntValueFlag::None)
            locked.insert(static_cast<int>(info.Site));
    ASSERT_FALSE(locked.empty());

    std::map<int, std::size_t> openedAt;
    for (std::size_t i = 0; i < missions->Missions.size(); ++i) {
        const Mission& mission = missions->Missions[i];
        for (std::size_t stage = 0; stage < mission.MissionRewards.size(); ++stage)
            for (const Mission::Reward& reward : mission.MissionRewards[stage].TargetRewards) {
                if (reward.RewardType != Enums::GLOBALTYPE::Reward_UnlockSite) continue;
                SCOPED_TRACE("mission " + std::to_string(i) + " site " + std::to_string(reward.RewardValue));
                EXPECT_EQ(stage, 0u) << "only the first star pays at once";
                EXPECT_EQ(locked.count(reward.RewardValue), 1u) << "not a site that needs opening";
                EXPECT_TRUE(openedAt.emplace(reward.RewardValue, i).second) << "opened twice";
            }
    }
    for (int site : locked) {
        SCOPED_TRACE("site " + std::to_string(site));
        ASSERT_EQ(openedAt.count(site), 1u) << "never opened";
        EXPECT_GE(openedAt[site], 2u);
        EXPECT_LE(openedAt[site], 25u);
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

}  // namespace
