#include "runmodes/SuperFlyer.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace Brivo {

void SuperFlyer::Register() {
    engine::RegisterComponent<SuperFlyer>("SuperFlyer")
        .Field("StandCollider", static_cast<engine::Ref<engine::CapsuleCollider> SuperFlyer::*>(&SuperFlyer::StandCollider))
        .Field("FlyStartPosition", &SuperFlyer::FlyStartPosition);
}

SuperFlyer::SuperFlyer() : LoadCannonId(0) {}

void SuperFlyer::Awake() { BaseMovementController::Awake(); }
void SuperFlyer::Update() { BaseMovementController::Update(); }
void SuperFlyer::LateUpdate() { BaseMovementController::LateUpdate(); }

void SuperFlyer::InitSettings(BaseMovementSettings& settings) {
    BaseMovementController::InitSettings(settings);
    Settings = dynamic_cast<SuperHeroSettings*>(&settings);
}

void SuperFlyer::Init(float initDistance) { BaseMovementController::Init(initDistance); }
void SuperFlyer::MoveRight(float) {}
void SuperFlyer::MoveLeft(float) {}

CurveController::CurveSettings SuperFlyer::GetCurveSettings() {
    return BaseSettings ? BaseSettings->CurveSettings : CurveController::CurveSettings{};
}

void SuperFlyer::RunEnded() { BaseMovementController::RunEnded(); }

void SuperFlyer::ChangeMovementState(MOVEMENTSTATE nextState) {
    if (MovementState != nextState) MovementState = nextState;
}

SuperFlyer::UPDATE_STATUS SuperFlyer::CheckStartStatus() { return UPDATE_STATUS::Done; }

float SuperFlyer::GetFlashDurationHalf() const { return Settings ? Settings->FlashDuration * 0.5f : 0.0f; }

std::vector<float> SuperFlyer::CoinTrailX(const SuperHeroSettings&, float, const std::function<std::int32_t(std::int32_t, std::int32_t)>&) {
    return {};
}
void SuperFlyer::CreateCoins() {}
void SuperFlyer::ReturnCoins() {}
bool SuperFlyer::StartFlightInRun() { return false; }
void SuperFlyer::ReturnUncollectedCoinToPool(Varnel::Base::ObjectPool::ObjectPoolItem&, Varnel::Base::ObjectPool&) {}

}  // namespace Brivo
