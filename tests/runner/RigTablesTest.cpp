// The rig's run meets its tables (the tuning, the missions, the characters) in the rig's own
// registry, through the player's data, while the registry's globals stay null: nothing in the run
// may lean on a registry that happens to be in place.
#include <gtest/gtest.h>

#include <memory>

#include "FacadeRig.h"
#include "level/tools/GameUtil.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/CharacterModelAsset.h"
#include "playerdata/tables/MissionsAsset.h"

namespace facadetest {
namespace {

using Character = Brivo::Enums::Character;

using RigTables = FacadeRig;

TEST_F(RigTables, TheRunReadsTheRigsRegistryWithTheGlobalsNull) {
    ASSERT_EQ(Brivo::ResLoad::instance.Get(), nullptr);
    ASSERT_EQ(Varnel::ResLoadBase::_instance.Get(), nullptr);

    EXPECT_EQ(Brivo::DataHandler::Configs(), tuning) << "the tuning";

    registry->missionsAsset = std::make_shared<Brivo::MissionsAsset>();
    registry->missionsAsset->Missions.resize(2);
    registry->missionsAsset->Missions[1].MissionGoal = Brivo::Enums::MissionGoal::Collect_Letters;
    stats->PlayMode = Brivo::PLAYMODE::mission;
    stats->MissionType = Brivo::Enums::MissionType::Collect_WordCard;
    stats->CurrentMissionIndex = 1;
    EXPECT_EQ(Brivo::GameUtil::GetCurrentMission(), &registry->missionsAsset->Missions[1]) << "the missions";
    EXPECT_EQ(Brivo::GameUtil::GetCurrentMissionGoal(), Brivo::Enums::MissionGoal::Collect_Letters);

    EXPECT_EQ(MainCharacterController::ModelAssetOf(Character::Yolvar), nullptr) << "no character table yet";
    registry->characterInfoAsset = std::make_shared<Brivo::CharacterInfoAsset>();
    Brivo::CharacterInfoAsset::CharacterInfo yolvar;
    yolvar.Character = Character::Yolvar;
    yolvar.characterModelAsset = std::make_shared<Brivo::CharacterModelAsset>();
    registry->characterInfoAsset->Characters.push_back(yolvar);
    EXPECT_EQ(MainCharacterController::ModelAssetOf(Character::Yolvar), yolvar.characterModelAsset.get())
        << "the characters";

    EXPECT_EQ(Brivo::ResLoad::instance.Get(), nullptr) << "reading leaves the globals as they were";
    EXPECT_EQ(Varnel::ResLoadBase::_instance.Get(), nullptr);
}

}  // namespace
}  // namespace facadetest
