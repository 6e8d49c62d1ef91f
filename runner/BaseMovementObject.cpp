#include "runner/BaseMovementObject.h"

#include "app/logging/RuntimeStatisticsBase.h"
#include "app/root/MainBase.h"
#include "level/data/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"

namespace Brivo {

namespace {

using RUNTIMESTAT = Enums::RUNTIMESTAT;

// The run statistics of the app root; none before the root exists (tools, tests).
Varnel::RuntimeStatisticsBase* RunStatistics() {
    Varnel::MainBase* root = Varnel::MainBase::_instance.Get();
    return root ? root->RuntimeStatisticsBaseValues.get() : nullptr;
}

int SpeedStep() {
    const Varnel::RuntimeStatisticsBase* stats = RunStatistics();
    return stats ? stats->GetValue(RUNTIMESTAT::SpeedIncreaseCount) : 0;
}

int SpeedIncreaseSteps() {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? configs->SpeedIncreaseSteps : GeneralConfigsAsset::kDefaultSpeedIncreaseSteps;
}

}  // namespace

BaseMovementObject::BaseMovementObject() { HitsSortHelper.reserve(MaxRaycastHits); }

void BaseMovementObject::Awake() {}
void BaseMovementObject::Start() {}
void BaseMovementObject::Update() {}
void BaseMovementObject::LateUpdate() {}
void BaseMovementObject::InitSettings(BaseMovementSettings& settings) { BaseSettings = &settings; }

// The tuning refuses fewer than 2 steps, so the division is safe.
float BaseMovementObject::SpeedIncreasePerStep() const {
    if (!BaseSettings) return 0;
    return (BaseSettings->MaxMovementSpeed - BaseSettings->MovementSpeed) / static_cast<float>(SpeedIncreaseSteps() - 1);
}
float BaseMovementObject::SpeedIncreased() const { return SpeedIncreasePerStep() * static_cast<float>(SpeedStep()); }
float BaseMovementObject::BaseMovementSpeed() const {
    if (!BaseSettings) return 0;
    return BaseSettings->MovementSpeed + SpeedIncreasePerStep() * static_cast<float>(SpeedStep());
}
float BaseMovementObject::TargetMovementSpeed() const { return BaseMovementSpeed() * SpeedUpModifier; }
float BaseMovementObject::CurrentMovementSpeed() const {
    return BaseMovementSpeed() * SpeedUpModifier * GeneralSpeedModifier;
}
float BaseMovementObject::SpeedModifiedMult() const {
    return BaseSettings ? BaseMovementSpeed() / BaseSettings->MovementSpeed : 1.0f;
}

float BaseMovementObject::CharacterWidth() const { return 0; }
float BaseMovementObject::CharacterHeight() const { return 0; }
void BaseMovementObject::SetCharacterWidth(float) {}
void BaseMovementObject::SetCharacterHeight(float) {}
void BaseMovementObject::SetActiveCollider(engine::Collider*) {}
glm::vec3 BaseMovementObject::GetCenterInWorld(float) const { return glm::vec3(0.0f); }
void BaseMovementObject::ResetState() {}
void BaseMovementObject::FixMovement() {}
std::int32_t BaseMovementObject::HitSortKey(float, bool, int index) { return index; }

void BaseMovementObject::CheckMovement() {}
void BaseMovementObject::CheckHits() {}
void BaseMovementObject::CheckHit(const engine::RaycastHit&) {}
void BaseMovementObject::CheckExit() {}
void BaseMovementObject::CheckSurrounding() {}
void BaseMovementObject::DoMovement() {}
void BaseMovementObject::CleanUp() {}
void BaseMovementObject::CapsulePoints(glm::vec3&, glm::vec3&, float&) const {}
void BaseMovementObject::CountDistance(float) {}

void BaseMovementObject::BaseMovementSettings::OverrideMovementSpeed(float) {}
void BaseMovementObject::BaseMovementSettings::OverrideMaxMovementSpeed(float) {}
void BaseMovementObject::BaseMovementSettings::OverrideMovementSpeedAbs(float) {}
void BaseMovementObject::BaseMovementSettings::OverrideMaxMovementSpeedAbs(float) {}
float BaseMovementObject::BaseMovementSettings::MovementSpeedMult() const { return 1; }

}  // namespace Brivo
