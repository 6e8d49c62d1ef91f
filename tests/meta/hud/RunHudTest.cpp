// The HUD as a run opens it: the application root with the run's statistics, the player data with
// the selected level, the tuning and the missions, and a channel that records analytics. The show
// reads the run's life and mission type and registers the HUD with the level; every "level" event
// of the run names the level played and its mission's completion.
#include "HudTestKit.h"

#include "app/root/Main.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/time/Time.h"
#include "app/resources/ResLoad.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/data/UserData.h"
#include "runner/MainCharacterController.h"
#include "sdk/analytics/LevelEvent.h"
#include "sdk/core/PelValue.h"
#include "tests/sdk/SdkTestSupport.h"

namespace hudtest {
namespace {

using Brivo::Enums::MissionType;

class RunHudTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Pellon::PellonSdk::SetInstanceNull();
        Pellon::PellonSdk::RegisterSdkTypes();
        sdktest::RegisterRecordingChannel();
        Pellon::AppConfigAsset::Instance()->CHANNEL = sdktest::kRecordingChannel;
        Pellon::PellonSdk::Instance();
        ASSERT_NE(sdktest::RecordingSdk::last, nullptr);

        engine::SceneObject* registryObject = engine::SceneObject::Create("Registry");
        registryObject->SetActive(false);
        registry = registryObject->AddComponent<Brivo::ResLoad>();
        // The registry in place, not one in the run's context: the HUD (the meta game) and the
        // root's player-data host read the registry in place.
        Brivo::ResLoad::instance = registry;
        Varnel::ResLoadBase::_instance = registry;
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        registry->GeneralConfigs->EnergyBatteryNumForBrooster = 4;
        registry->missionsAsset = std::make_shared<Brivo::MissionsAsset>();
        registry->missionsAsset->Missions.resize(5);

        // The root's wake installs the level event's source.
        root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
        stats = root->runtimeStatisticsDataValues;
        data = engine::SceneObject::Create("Data")->AddComponent<Brivo::DataHandler>();
        data->userData = std::make_shared<Brivo::UserData>();
        data->userDataBase = data->userData;

        engine::SceneObject* levelObject = engine::SceneObject::Create("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<Brivo::LevelManager>();
        Brivo::LevelManager::SetInstance(level);
    }
    void TearDown() override {
        Brivo::LevelManager::SetInstance(nullptr);
        Brivo::ResLoad::instance = nullptr;
        Varnel::ResLoadBase::_instance = nullptr;
        Harlo::LevelEvent::SetMissionSource({});
        Pellon::PellonSdk::SetInstanceNull();
        HudTest::TearDown();
    }
    // Level `selected` of the map, as mission `missionIndex` at stage `completion`.
    void StartRun(int selected, MissionType type, int missionIndex, int completion, float life) {
        data->SelectedMissionIndex(selected);
        stats->MissionType = type;
        stats->CurrentMissionIndex = missionIndex;
        registry->missionsAsset->Missions[static_cast<std::size_t>(missionIndex)].completion = completion;
        stats->SetFloatValue(Brivo::Enums::RUNTIMESTAT::CountLifeRemain, life);
    }
    const Pellon::KVItems& LastLevelEvent() {
        const auto& tracked = sdktest::RecordingSdk::last->tracked;
        EXPECT_FALSE(tracked.empty());
        EXPECT_EQ(tracked.back().eventName, "level");
        return tracked.back().items;
    }

    static std::string Item(const Pellon::KVItems& items, const std::string& key) {
        for (const auto& [k, v] : items)
            if (Pellon::ToText(k) == key) return Pellon::ToText(v);
        return "(absent)";
    }

    Brivo::ResLoad* registry = nullptr;
    Brivo::Main* root = nullptr;
    Brivo::RuntimeStatisticsData* stats = nullptr;
    Brivo::DataHandler* data = nullptr;
    Brivo::LevelManager* level = nullptr;
};

TEST_F(RunHudTest, TheShowTakesTheRunsLifeAndMissionAndRegistersWithTheLevel) {
    struct Case {
        MissionType type;
        bool battery;
    };
    const Case cases[] = {{MissionType::Get_BreakPoint, true}, {MissionType::Run, false}, {MissionType::Collect_Cup, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        StartRun(0, c.type, 1, 0, 60.0f);
        if (hud) MorvaneUI::UIManger::ClosePanel<Brivo::GamePanelMediator>();
        ASSERT_NE(Open(0), nullptr);
        EXPECT_EQ(level->gamePanelMediator.Get(), hud);
        EXPECT_FLOAT_EQ(FillOf(ui().ImgHpItemShow), 60.0f / 80.0f);
        EXPECT_EQ(ui().EnergyBattery.Get()->gameObject()->activeSelf(), c.battery);
        if (c.battery) {
            EXPECT_EQ(TextOf(ui().EnergyBatteryCounterText), "0/4");
        }
    }
}

TEST_F(RunHudTest, LevelEventsNameTheSelectedLevelAndTheMissionsCompletion) {
    struct Case {
        int selected, missionIndex, completion;
    };
    const Case cases[] = {{3, 2, 2}, {0, 0, 0}, {4, 4, 1}};
    ASSERT_NE(Open(0), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        StartRun(c.selected, MissionType::Run, c.missionIndex, c.completion, 30.0f);
        // The HUD's pause button reports the pause of the level being played.
        hud->OnBtnClick(ui().BtnPause.Get());
        engine::Time::setTimeScale(1.0f);
        const Pellon::KVItems& items = LastLevelEvent();
        EXPECT_EQ(Item(items, "level_status"), "pause");
        EXPECT_EQ(Item(items, "level_id"), std::to_string(c.selected));
        EXPECT_EQ(Item(items, "level_star"), std::to_string(c.completion));
    }
}

TEST_F(RunHudTest, AStuntWithinItsTimingForgivesAMissedStuntLaneAndTheViewEndsAfterASecond) {
    engine::SceneObject* playerObject = engine::SceneObject::Create("Player");
    playerObject->SetActive(false);
    auto* player = playerObject->AddComponent<Brivo::MainCharacterController>();
    level->MainCharacterController = player;
    ASSERT_NE(Open(0), nullptr);
    struct Case {
        float timing;
        bool tracking, forgiven;
    };
    const Case cases[] = {{0.0f, true, true},   {0.5f, true, true},    {1.0f, true, true},
                          {1.01f, true, false}, {-0.1f, true, false}, {0.5f, false, false}};
    const Brivo::CharacterInfoAsset::Stunt stunt{};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timing << (c.tracking ? " tracked" : " untracked"));
        player->trackStuntLaneMisses = c.tracking;
        player->stuntLaneMissed = true;
        hud->StuntStarted(c.timing, Brivo::StuntType::None, stunt);
        EXPECT_EQ(player->stuntLaneMissed, !c.forgiven);
    }
    // Two stunts less than a second apart run side by side; both end on their own.
    RunSeconds(1.2f);
    EXPECT_EQ(engine::StopAllRoutines(engine::Ref<engine::Component>(hud)), 0u) << "every stunt view has ended";
}

}  // namespace
}  // namespace hudtest
