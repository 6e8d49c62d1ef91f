#pragma once
// The level's in-run meters: the character's power (whole hits it can still take) and the mission
// meters. So far it keeps the values, answers whether power is left and takes the collision cost;
// the mission win and loss checks and the refills come with the mission play.
#include <array>
#include <cstdint>
#include <vector>

#include "app/enums/LaneObjectType.h"
#include "app/enums/MissionType.h"
#include "engine/scene/Component.h"
#include "level/EnergyType.h"

namespace Brivo {

class EnergyController : public engine::Component {
public:
    static constexpr int kCount = static_cast<int>(EnergyType::COUNT);

    // Authored description of one meter.
    struct Energy {
        EnergyType energyType = EnergyType::Power;
        float energyFillAmountMin = 0;
        float energyFillAmountMax = 1;
    };
    // The live meter.
    struct RuntimeEnergy {
        EnergyType energyType = EnergyType::Power;
        float curValueFloat = 0;
        // A multiplier of 0 or below counts as paused.
        float valueMultiplier = 0;
        float energyRecoveryRate = 0;
        float loseGameAmount = 0;
        float winGameAmount = 0;
        std::int32_t curValueInt = 0;
        bool win = false;
    };

    std::array<Energy, kCount> energies{};
    std::array<RuntimeEnergy, kCount> runtimeEnergies{};
    // While true every change is ignored; the meters start paused until the run is handed over.
    bool paused = true;
    bool powerInitComplete = false;
    // The mission type the run was prepared for; None until InitMission.
    Enums::MissionType missionType = Enums::MissionType::None;
    bool missionInitialized = false;
    // Letters still to collect; placed letter collectables show one of them.
    std::vector<char> lettersLeft;

    EnergyController();

    // Prepares the run's power (first call per level: MaxPower) and the mission's meter.
    virtual void InitMission(Enums::MissionType type);

    // Ignored while paused. The float form is for mission meters only.
    void SetEnergyValue(EnergyType energyType, std::int32_t value);
    void SetEnergyValue(EnergyType energyType, float value);
    // Ignored while paused; saturates, so a deep loss never wraps round to power left.
    void AddToEnergyValue(EnergyType energyType, std::int32_t value);
    // Sets (not adds) the meter to its multiplier times value; mission meters only.
    void AdjustEnergy(EnergyType energyType, float value);
    // Power counts as left while it is 0 or more.
    bool HasEnergyLeft(EnergyType energyType) const;
    // One power less for a damaging collision; with instant kill no power at all.
    void ProcessHeadOnCollisionEnergyLoss(Enums::LaneObjectType laneObjectType);
    Energy GetEnergy(EnergyType energyType) const;
    RuntimeEnergy GetRuntimeEnergy(EnergyType energyType) const;

private:
    static bool InRange(EnergyType energyType);
};

}  // namespace Brivo
