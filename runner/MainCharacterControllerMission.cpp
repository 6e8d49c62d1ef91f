// Interim bodies of the mission end; filled in by the following commits.
#include "runner/MainCharacterController.h"

namespace Brivo {

bool MainCharacterController::IsWinConditionReached(EndGameSituation) { return false; }
void MainCharacterController::WinConditionReached(EndGameSituation) {}
void MainCharacterController::PlayMissionVictorySequence() {}
engine::Routine MainCharacterController::MissionVictorySequence() { co_return; }
bool MainCharacterController::CheckMinSpeedReached() { return true; }
void MainCharacterController::IncreaseSpeed(bool) {}
engine::Routine MainCharacterController::MoveToEndBlock(BlockIdentifier) { co_return; }
void MainCharacterController::LoadMissionCompletedMenu() {}
void MainCharacterController::OpenSettlementPanel() {}
void MainCharacterController::MoveToSafeContinueSpot(float) {}

}  // namespace Brivo
