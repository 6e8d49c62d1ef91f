#include "level/LevelManager.h"

#include "app/root/Main.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/SceneObject.h"

namespace Brivo {

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

void LevelManager::Awake() {
    Varnel::ComponentSingletonEx<LevelManager>::Awake();
    if (Instance() != this) return;
    currentGroundY_ = 0;
    if (Main* root = Main::instance.Get()) CurrentGameMode = root->StartingGameMode;
    if (!energyController) energyController = gameObject()->GetComponent<EnergyController>();
    engine::Routine initialize = Initialize();
    InitializeRoutine = engine::StartRoutine(this, std::move(initialize));
}

void LevelManager::Start() {}
void LevelManager::Update() {}
void LevelManager::OnDestroy() {}

engine::Routine LevelManager::Initialize() {
    if (Main* root = Main::instance.Get()) root->SetGameState(Enums::GAMESTATE::Game);
    co_await nullptr;
    InitializeRoutine.Reset();
}

Enums::Site LevelManager::CurrentSite() const { return Enums::Site::None; }
RoadBlock* LevelManager::GetBlockFromPositionZ(float, bool) const { return nullptr; }
float LevelManager::LastActiveBlockPosZ() const { return 0; }
float LevelManager::LastBlockPosZ() const { return 0; }
bool LevelManager::AllBlocksActivated() const { return true; }
bool LevelManager::WaitingToEnterJunction() const { return false; }
bool LevelManager::WaitingToEnterJunctionNoActiveCheck() const { return false; }
float LevelManager::PlayerZ() const { return 0; }
void LevelManager::ChangeGameMode(Enums::GameMode, float) {}
void LevelManager::EndGameMode(float) {}
void LevelManager::ChangeCurrentSiteTemplate(std::shared_ptr<Brivo::SiteTemplate>) {}
void LevelManager::NewBlockQueued(const std::shared_ptr<BlockPromise>&, MovementDirection) {}
void LevelManager::ResetCheckPosDistanceCounter(float) {}
void LevelManager::PlayerMovedForward(std::int32_t) {}
std::int32_t LevelManager::CheckPlayerPosition() { return 0; }
void LevelManager::CheckCurrentBlockChanged() {}
void LevelManager::RunEnded() { stuntCoinsPaid_ = true; }
void LevelManager::UpdateMyJobQueue(float) {}
float LevelManager::JobQueueBudget(float, float) { return 0; }
void LevelManager::InitRandomGenerators() {}
void LevelManager::AwakeDelayed() {}
void LevelManager::SetCurrentBlock(RoadBlock*) {}

}  // namespace Brivo
