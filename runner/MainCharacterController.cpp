#include "runner/MainCharacterController.h"

namespace Brivo {

int MainCharacterController::ShaderId_LightDirection = 0;
int MainCharacterController::ShaderId_LightColor = 0;
int MainCharacterController::ShaderId_LightAmbient = 0;

MainCharacterController::MainCharacterController() = default;
void MainCharacterController::Awake() {}
void MainCharacterController::Start() {}
void MainCharacterController::Update() {}
void MainCharacterController::OnDestroy() {}
void MainCharacterController::SetState(CharacterState state) { MyState = state; }
void MainCharacterController::HandOverRunToPlayer() { SetState(CharacterState::Alive); }
void MainCharacterController::DisableAllControllers() {}
void MainCharacterController::DisableCharacter() {}
void MainCharacterController::EnableCharacter() {}
void MainCharacterController::CheckGameMode(float) {}
void MainCharacterController::ChangeActiveController(BaseMovementController*, float, bool) {}
::Enums::SWIPETYPE MainCharacterController::HandleSwipeInput(float, float) { return ::Enums::SWIPETYPE::None; }
bool MainCharacterController::HandleHold() { return false; }
void MainCharacterController::HandleTapEnd() {}
void MainCharacterController::CheckKeyboardInput() {}
void MainCharacterController::HeadOnCollision(LaneObject*) {}
void MainCharacterController::SideCollision(LaneObject*) {}
bool MainCharacterController::TakeDamageFromCollision(LaneObject*, int, bool) { return false; }
void MainCharacterController::InitCharacterLife() {}
void MainCharacterController::ZeroEnergy(EndGameSituation) {}
void MainCharacterController::ContinueRun() {}
void MainCharacterController::EndRun() {}
void MainCharacterController::ShowContinueRunPanel() {}
void MainCharacterController::ShowGameOverPanel() {}
void MainCharacterController::SetInvulnerable(bool invulnerable, float) { isInvulnerable = invulnerable; }
engine::Routine MainCharacterController::Invulnerability(float) { co_return; }
void MainCharacterController::CheckFullHitState() {}
void MainCharacterController::CheckPartialHitState() {}
void MainCharacterController::Continue() {}
bool MainCharacterController::IsLaneHeightChangeOngoing() const { return LaneHeightChangeInProgress; }
float MainCharacterController::PlayAnimation(const std::string&, const std::string&) { return 0; }
void MainCharacterController::GeneralConfigsReload() {}
void MainCharacterController::EnterBroosterMode(float, float, float) {}
void MainCharacterController::QuitBroosterMode() {}
void MainCharacterController::StartAutopilot() {}
void MainCharacterController::StopAutopilot() {}
engine::Routine MainCharacterController::RunRoutine(engine::Routine, engine::TaskSource<>) { co_return; }
void MainCharacterController::SetCapeTrigger(std::int32_t) {}
void MainCharacterController::SetCapeTrigger(const std::string&) {}
void MainCharacterController::SetCapeBool(std::int32_t, bool) {}
void MainCharacterController::SetItemHighJumpAnimTrigger(std::int32_t) {}
void MainCharacterController::SetItemHighJumpEnabled(bool) {}
void MainCharacterController::SetScale(float) {}
void MainCharacterController::InitScale() {}
void MainCharacterController::EnableShadow(glm::vec3) {}
void MainCharacterController::DisableShadow() {}
void MainCharacterController::OverrideAnim(const std::string&, std::shared_ptr<engine::AnimationClip>) {}
void MainCharacterController::HandleCharacterAppearance(int, Enums::Character, AccessoryType, bool) {}
void MainCharacterController::LoadAccessory(AccessoryType) {}
void MainCharacterController::SetLightingValuesLerpFromMenu(glm::vec4, glm::vec4, glm::vec4, float) {}
void MainCharacterController::CharacterAppearanceAboutToChange() {}
EnergyController* MainCharacterController::Energy() { return nullptr; }
void MainCharacterController::ShowShadow(bool) {}

}  // namespace Brivo
