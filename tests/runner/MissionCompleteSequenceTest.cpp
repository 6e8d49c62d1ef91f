// A won mission whose chase object ends with the mission-complete scene the game ships: the scene
// plays where the character stands, and the settlement is asked for only once the scene's length
// has passed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "FacadeRig.h"
#include "app/resources/AsyncLoadQueue.h"
#include "app/resources/ResLoadBase.h"
#include "app/root/MainBase.h"
#include "engine/timeline/PlayableDirector.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "playerdata/tables/MissionsAsset.h"
#include "meta/panels/SettlementPanelMediator.h"
#include "meta/ui/UIBinding.h"
#include "meta/widgets/RegisterMetaWidgets.h"
#include "playerdata/data/Mission.h"
#include "runmodes/MissionObject.h"
#include "ui/UIFramework.h"
#include "ui/UIManger.h"

namespace facadetest {
namespace {

using Brivo::SettlementPanelMediator;
using Situation = MainCharacterController::EndGameSituation;

// Steps the rig's registry through its loads each frame, as the start-up scene's services step the
// registry in place in the game.
class LoadSteps : public engine::Component {
public:
    void Update() override {
        if (registry) registry->FirstUpdate();
    }
    void LateUpdate() override {
        if (registry) registry->LastLateUpdate();
    }
    Varnel::ResLoadBase* registry = nullptr;
};

class MissionCompleteSequence : public FacadeRig {
protected:
    void SetUp() override {
        FacadeRig::SetUp();
        MorvaneUI::RegisterUIFramework();
        MorvaneUI::RegisterUIContent();
        MorvaneUI::RegisterUIBinding();
        Brivo::RegisterMetaWidgets();
        SettlementPanelMediator::ResetLastOpened();
        Varnel::MainBase::ludraMainThread = std::this_thread::get_id();
        Varnel::ResLoadBase::CreateAsyncLoadQueues();
        engine::SceneObject::Create("LoadSteps")->AddComponent<LoadSteps>()->registry = registry;

        tuning->LaneWidth = 2.5f;
        tuning->BooleanFlags |= static_cast<std::int32_t>(Brivo::BOOLEANFLAGS::UseOneStarMissions);
        registry->missionsAsset = std::make_shared<Brivo::MissionsAsset>();
        Brivo::Mission mission;
        mission.targetMax = {10, 20, 30};
        registry->missionsAsset->Missions.push_back(mission);
        stats->PlayMode = Brivo::PLAYMODE::mission;
        stats->MissionType = Brivo::Enums::MissionType::Run;
        stats->CurrentMissionIndex = 0;
        energy->InitMission(stats->MissionType);
        player->transform()->setPosition({0, 0, 40});
        runner->CurrentLane = LANE::Middle;
    }
    void TearDown() override {
        SettlementPanelMediator::ResetLastOpened();
        Varnel::ResLoadBase::asyncLoadQueue.reset();
        FacadeRig::TearDown();
    }
};

TEST_F(MissionCompleteSequence, TheSceneRunsItsLengthBeforeTheSettlementIsAskedFor) {
    MorvaneUI::UIManger::Initialize();
    auto* chased = engine::SceneObject::Create("Chased")->AddComponent<Brivo::MissionObject>();
    chased->missionEndTimeline = Brivo::TimelineType::Mission_1_Saving_Vuzedav;
    chased->currentLane = LANE::Middle;
    level->missionObject = chased;

    ASSERT_TRUE(player->IsWinConditionReached(Situation::MissionTargetReached));
    engine::PlayableDirector* director = nullptr;
    int frames = 0;
    for (; frames < 600 && !director; ++frames) {
        Frame();
        // A frame here takes microseconds, a device's 16 ms: give the loader's worker a device's
        // share of real time, or a busy machine lets the load time out in frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (engine::SceneObject* top : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (auto* d = top->GetComponent<engine::PlayableDirector>(); d && d->state() == engine::PlayState::Playing) director = d;
    }
    ASSERT_TRUE(director) << "the shipped scene loads and plays\n" << log.All();
    EXPECT_FLOAT_EQ(director->duration(), 7.5f);
    EXPECT_EQ(director->transform()->position().z, player->transform()->position().z) << "where the character stands";
    EXPECT_FALSE(chased->gameObject()->activeSelf());
    EXPECT_FALSE(log.Has("No playable director found"));

    int untilSettlement = 0;
    for (; untilSettlement < 1200 && !SettlementPanelMediator::LastOpened(); ++untilSettlement) Frame();
    ASSERT_TRUE(SettlementPanelMediator::LastOpened()) << log.All();
    EXPECT_TRUE(SettlementPanelMediator::LastOpened()->IsWin);
    // 60 frames a second: never before the scene's 7.5 s are over.
    EXPECT_GE(untilSettlement, 450) << "the settlement came " << untilSettlement << " frames after the scene started";
}

}  // namespace
}  // namespace facadetest
