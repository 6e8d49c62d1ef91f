#include "level/EnergyController.h"

#include <limits>

#include "app/logging/Log.h"
#include "app/logging/RuntimeStatisticsBase.h"
#include "app/root/MainBase.h"
#include "level/data/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"

namespace Brivo {

namespace {

constexpr const char* kPowerIsInt = "Power should be updated by int value instead";

}  // namespace

EnergyController::EnergyController() {
    for (int t = 0; t < kCount; ++t) {
        energies[static_cast<std::size_t>(t)].energyType = static_cast<EnergyType>(t);
        runtimeEnergies[static_cast<std::size_t>(t)].energyType = static_cast<EnergyType>(t);
    }
}

bool EnergyController::InRange(EnergyType energyType) {
    const int t = static_cast<int>(energyType);
    return t >= 0 && t < kCount;
}

void EnergyController::InitMission(Enums::MissionType type) {
    if (!powerInitComplete) {
        const GeneralConfigsAsset* configs = DataHandler::Configs();
        RuntimeEnergy& power = runtimeEnergies[static_cast<std::size_t>(EnergyType::Power)];
        power.curValueInt = configs ? configs->MaxPower : GeneralConfigsAsset{}.MaxPower;
        power.curValueFloat = 0;
        power.valueMultiplier = 1;
        power.energyRecoveryRate = 0;
        power.loseGameAmount = 0;
        power.winGameAmount = 0;
        powerInitComplete = true;
    }
    missionType = type;
    missionInitialized = true;
}

void EnergyController::SetEnergyValue(EnergyType energyType, std::int32_t value) {
    if (paused || !InRange(energyType)) return;
    runtimeEnergies[static_cast<std::size_t>(energyType)].curValueInt = value;
}

void EnergyController::SetEnergyValue(EnergyType energyType, float value) {
    if (paused || !InRange(energyType)) return;
    if (energyType == EnergyType::Power) {
        Varnel::Log::WriteError(this, kPowerIsInt);
        return;
    }
    runtimeEnergies[static_cast<std::size_t>(energyType)].curValueFloat = value;
}

void EnergyController::AddToEnergyValue(EnergyType energyType, std::int32_t value) {
    if (paused || !InRange(energyType)) return;
    std::int32_t& current = runtimeEnergies[static_cast<std::size_t>(energyType)].curValueInt;
    std::int32_t sum = 0;
    if (__builtin_add_overflow(current, value, &sum)) {
        sum = value < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    }
    current = sum;
}

void EnergyController::AdjustEnergy(EnergyType energyType, float value) {
    if (!InRange(energyType)) return;
    if (energyType == EnergyType::Power) {
        Varnel::Log::WriteError(this, kPowerIsInt);
        return;
    }
    SetEnergyValue(energyType, runtimeEnergies[static_cast<std::size_t>(energyType)].valueMultiplier * value);
}

bool EnergyController::HasEnergyLeft(EnergyType energyType) const {
    if (!InRange(energyType)) return false;
    const RuntimeEnergy& e = runtimeEnergies[static_cast<std::size_t>(energyType)];
    if (energyType == EnergyType::Power) return e.curValueInt >= 0;
    return e.curValueFloat > e.loseGameAmount;
}

void EnergyController::ProcessHeadOnCollisionEnergyLoss(Enums::LaneObjectType) {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    if (configs && configs->CheckFlag(BOOLEANFLAGS::EnableInstakill)) {
        SetEnergyValue(EnergyType::Power, std::numeric_limits<std::int32_t>::min());
        return;
    }
    if (Varnel::MainBase::_instance && Varnel::MainBase::_instance->RuntimeStatisticsBaseValues)
        Varnel::RuntimeStatisticsBase::Add(Varnel::RuntimeStatisticsBase::RUNTIMESTAT::GlovesUsed, 1);
    AddToEnergyValue(EnergyType::Power, -1);
}

EnergyController::Energy EnergyController::GetEnergy(EnergyType energyType) const {
    return InRange(energyType) ? energies[static_cast<std::size_t>(energyType)] : Energy{};
}

EnergyController::RuntimeEnergy EnergyController::GetRuntimeEnergy(EnergyType energyType) const {
    return InRange(energyType) ? runtimeEnergies[static_cast<std::size_t>(energyType)] : RuntimeEnergy{};
}

}  // namespace Brivo
