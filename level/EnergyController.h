#pragma once
// The level's in-run meters: the character's power (whole hits it can still take) and one meter per
// kind of mission target (a fraction of the target, +inf once it is met). It answers whether power is
// left, takes the power cost of collisions, prepares the meters for a mission run and each stage,
// refills recovering meters in the late step and hands a mission's win to the player facade and a
// meter's loss to the active movement mode.
//
// Power arithmetic saturates: a fall or an instant kill drives power to the bottom of the int range,
// and a further loss must not wrap round to power left.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums/LaneObjectType.h"
#include "core/enums/MissionType.h"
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

        // The display fill of a meter value.
        float GetCurrentValueAdjusted(float currentFillAmount) const {
            return energyFillAmountMin + (energyFillAmountMax - energyFillAmountMin) * currentFillAmount;
        }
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
        // This meter's win has been handed over.
        bool win = false;
    };

    // Index = type.
    std::array<Energy, kCount> energies{};
    std::array<RuntimeEnergy, kCount> runtimeEnergies{};
    std::vector<EnergyType> recoveringEnergies;
    // The word of a letter mission as collected so far, one space per missing letter.
    std::u16string lettersCollected;
    // Letters of the target word not collected yet, in word order.
    std::vector<char16_t> lettersLeft;
    // While true every change and refill is ignored; the meters start paused until the run is handed over.
    bool paused = true;
    bool powerInitComplete = false;

    EnergyController();

    void LateUpdate() override;

    // Ignored while paused. A mission meter then checks for its win or loss.
    void AddToEnergyValue(EnergyType energyType, std::int32_t value);
    // Ignored while paused; mission meters only.
    void AddToEnergyValue(EnergyType energyType, float value, bool clamp01);
    // Ignored while paused; mission meters only. The stunt meter does not check its win here.
    void SetEnergyValue(EnergyType energyType, float value);
    void SetEnergyValue(EnergyType energyType, std::int32_t value);
    // Sets (not adds) the meter to its multiplier times value; mission meters only.
    void AdjustEnergy(EnergyType energyType, float value);
    void SetEnergyMultiplier(EnergyType energyType, float value);
    void SetEnergyRecover(EnergyType energyType);
    void DisableEnergyRecover(EnergyType energyType);
    void DisableAllEnergiesRecover();
    // A rate and a multiplier other than 0 make the meter recover each frame.
    void InitRuntimeEnergy(EnergyType energyType, float energyRecoveryRate, float startingValueFloat, float valueMultiplier,
                           float loseGameAmount, float winGameAmount, std::int32_t startingValueInt);
    Energy GetEnergy(EnergyType energyType) const;
    RuntimeEnergy GetRuntimeEnergy(EnergyType energyType) const;
    // Power counts as left while it is 0 or more; a mission meter while above its lose amount.
    bool HasEnergyLeft(EnergyType energyType) const;
    // Against MaxPower without the run's Attack bonus.
    bool IsPowerMaxed() const;
    bool IsEnergyPaused(EnergyType energyType) const;

    // At level load and after each stage that does not end the run: power once per level (MaxPower
    // plus an Attack bonus), then the mission's meter (and the letters of a word mission).
    virtual void InitMission(Enums::MissionType missionType);
    // COUNT, with an error, for a mission type without a meter.
    static EnergyType MissionTypeToEnergyType(Enums::MissionType missionType);
    // A mission word (UTF-8) as the 16-bit letters it is collected in.
    static std::u16string ToLetters(std::string_view word);

    // One power less for a damaging collision, head-on or side; with instant kill no power at all.
    void ProcessHeadOnCollisionEnergyLoss(Enums::LaneObjectType laneObjectType);
    void ProcessFallingOffTrackEnergyLoss();
    // Hands a full mission meter's win to the player facade and an empty one's loss to the active
    // mode. Only the meters this level's missions set up take part: one left at its creation values
    // (win amount 0) would win at once, e.g. giant-mode breaks in a mission that does not count them.
    void CheckMissionWinLose(EnergyType energyType);

private:
    static bool InRange(EnergyType energyType);
    RuntimeEnergy& Meter(EnergyType energyType) { return runtimeEnergies[static_cast<std::size_t>(energyType)]; }

    std::bitset<kCount> setUp_;
};

}  // namespace Brivo
