/*
 * Keeps one meter per energy type in a fixed array and follows each accepted change of a mission
 * meter with a check for win or loss. InitMission and InitRuntimeEnergy prepare the meters, the
 * add and set calls and LateUpdate move them, and CheckMissionWinLose passes the outcome to the
 * character or its movement mode. Power lives in the int value and takes no part in that check;
 * HasEnergyLeft answers for it. The paused flag stops changes but not the set-up, so meters can be
 * prepared before the run is handed over.
 */
#include "level/EnergyController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/TextLayout.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"
#include "level/tools/GameUtil.h"
#include "playerdata/host/PlayerDataHost.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"

namespace Brivo {

namespace {

constexpr const char* kPowerIsInt = "Power should be updated by int value instead";

using RUNTIMESTAT = Enums::RUNTIMESTAT;

const RuntimeStatisticsData* RunStats() { return RuntimeStatisticsData::ThisRun(); }

Enums::MissionType RunMissionType() {
    const RuntimeStatisticsData* stats = RunStats();
    return stats ? stats->MissionType : Enums::MissionType::None;
}

// Without loaded configs the default-constructed values stand in, so callers need no null check.
// The static keeps the returned reference valid.
const GeneralConfigsAsset& Tuning() {
    static const GeneralConfigsAsset defaults;
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? *configs : defaults;
}

// A sum can only overflow when both operands have the same sign, so the sign of b alone tells
// which end was passed. After one fall from power 3 the meter holds -2147483644; a second fall
// would pass the bottom and stops at -2147483648.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    std::int32_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    return sum;
}

// The current mission's word as the collected letters are compared with it.
std::u16string NextTargetWord() {
    const Mission* mission = GameUtil::GetCurrentMission();
    return mission ? EnergyController::ToLetters(mission->GetNextTargetString()) : std::u16string();
}

void RecheckHidableCollectables() {
    if (LevelManager* level = LevelManager::Instance()) level->CheckHidableCollectablesVisibility(nullptr);
}

}  // namespace

EnergyController::EnergyController() {
    for (int t = 0; t < kCount; ++t) {
        energies[static_cast<std::size_t>(t)].energyType = static_cast<EnergyType>(t);
        runtimeEnergies[static_cast<std::size_t>(t)].energyType = static_cast<EnergyType>(t);
    }
    recoveringEnergies.reserve(1);
}

// COUNT (8) is out of range as well, so the value MissionTypeToEnergyType returns for an unknown
// mission is turned away by the methods that test this first. Meter does not test, so check before
// calling it.
bool EnergyController::InRange(EnergyType energyType) {
    const int t = static_cast<int>(energyType);
    return t >= 0 && t < kCount;
}

// Code points above 0xFFFF become two surrogate units: U+1F600 less 0x10000 is 0xF600, which gives
// 0xD83D and 0xDE00. Such a character therefore takes two places in the collected word.
std::u16string EnergyController::ToLetters(std::string_view word) {
    std::u16string out;
    for (char32_t c : engine::TextLayout::DecodeUtf8(word)) {
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

void EnergyController::InitMission(Enums::MissionType missionType) {
    // Runs on the first call only, so a later stage goes on with the power that is left. With a
    // MaxPower of 3 and an Attack bonus of 1 the run starts at 4. The meter is written directly
    // because AddToEnergyValue would ignore the change while paused.
    if (!powerInitComplete) {
        std::int32_t power = Tuning().MaxPower;
        if (const RuntimeStatisticsData* stats = RunStats(); stats && stats->CurrentRunBonus.RunBounusType == Enums::RunBonusType::Attack)
            power = SaturatingAdd(power, static_cast<std::int32_t>(stats->CurrentRunBonus.RunBonusValue));
        RuntimeEnergy& meter = Meter(EnergyType::Power);
        meter.curValueInt = power;
        meter.curValueFloat = 0;
        meter.valueMultiplier = 1;
        meter.energyRecoveryRate = 0;
        meter.loseGameAmount = 0;
        meter.winGameAmount = 0;
        powerInitComplete = true;
    }
    const auto m = static_cast<std::int32_t>(missionType);
    // Other mission types stop here, with power prepared and no mission meter touched.
    if (m < 1 || m > 5) return;
    const EnergyType type = MissionTypeToEnergyType(missionType);
    RuntimeEnergy& meter = Meter(type);
    meter.curValueFloat = 0;
    meter.valueMultiplier = 1;
    meter.energyRecoveryRate = 0;
    // The starting value 0 lies strictly between the two limits, so a fresh meter neither wins nor
    // loses at its first check.
    meter.loseGameAmount = -1;
    meter.winGameAmount = 1;
    meter.curValueInt = 0;
    // Without this bit CheckMissionWinLose passes the meter over.
    setUp_.set(static_cast<std::size_t>(type));
    if (missionType == Enums::MissionType::Collect_WordCard) {
        const std::u16string word = NextTargetWord();
        // Both start at the word's length in 16-bit units. For "CAT" the letters left are C, A and
        // T and the collected word is three spaces, which equals the target only once each place
        // is filled.
        lettersLeft.assign(word.begin(), word.end());
        lettersCollected.assign(word.size(), u' ');
    }
}

EnergyType EnergyController::MissionTypeToEnergyType(Enums::MissionType missionType) {
    switch (missionType) {
        case Enums::MissionType::Run: return EnergyType::Mission_Run;
        case Enums::MissionType::Collect_Cup: return EnergyType::Mission_Collect;
        case Enums::MissionType::Collect_WordCard: return EnergyType::Mission_Collect_Letters;
        case Enums::MissionType::Get_StarPoint: return EnergyType::Mission_Get_StuntPoints;
        case Enums::MissionType::Get_BreakPoint: return EnergyType::Mission_Get_BreaksPoints;
        default: break;
    }
    Varnel::Log::WriteError("Unhandled missionType " + std::to_string(static_cast<std::int32_t>(missionType)) + " " +
                            Enums::ToString(missionType));
    return EnergyType::COUNT;
}

// The int value of a mission meter does not decide its win: the check reads the run statistics,
// the letters or the float value. Whoever counts a collected item must raise the statistic before
// this call, or the win is noticed only at the next check.
void EnergyController::AddToEnergyValue(EnergyType energyType, std::int32_t value) {
    if (paused || !InRange(energyType)) return;
    RuntimeEnergy& meter = Meter(energyType);
    meter.curValueInt = SaturatingAdd(meter.curValueInt, value);
    if (energyType != EnergyType::Power) CheckMissionWinLose(energyType);
}

void EnergyController::AddToEnergyValue(EnergyType energyType, float value, bool clamp01) {
    if (paused || !InRange(energyType)) return;
    if (energyType == EnergyType::Power) {
        Varnel::Log::WriteError(this, kPowerIsInt);
        return;
    }
    RuntimeEnergy& meter = Meter(energyType);
    meter.curValueFloat += value;
    // With the limits InitMission sets (-1 and 1) a clamped value can still reach the win but
    // never the loss.
    if (clamp01) meter.curValueFloat = std::clamp(meter.curValueFloat, 0.0f, 1.0f);
    engine::Log::Info("varnel: --- " + Enums::ToString(energyType) + " : + " + std::to_string(value));
    engine::Log::Info("varnel: --- 当前关卡总收集到: " + std::to_string(meter.curValueInt));
    CheckMissionWinLose(energyType);
}

void EnergyController::SetEnergyValue(EnergyType energyType, float value) {
    if (paused || !InRange(energyType)) return;
    if (energyType == EnergyType::Power) {
        Varnel::Log::WriteError(this, kPowerIsInt);
        return;
    }
    Meter(energyType).curValueFloat = value;
    // The stunt code checks its own win once the trick is scored.
    if (energyType != EnergyType::Mission_Get_StuntPoints) CheckMissionWinLose(energyType);
}

void EnergyController::SetEnergyValue(EnergyType energyType, std::int32_t value) {
    if (paused || !InRange(energyType)) return;
    Meter(energyType).curValueInt = value;
    if (energyType != EnergyType::Power) CheckMissionWinLose(energyType);
}

// What the meter held before does not matter: a multiplier of 0.5 and a value of 0.8 leave 0.4.
// The product is a float, so the float overload of SetEnergyValue runs, and that is where the
// pause is tested.
void EnergyController::AdjustEnergy(EnergyType energyType, float value) {
    if (!InRange(energyType)) return;
    if (energyType == EnergyType::Power) {
        Varnel::Log::WriteError(this, kPowerIsInt);
        return;
    }
    SetEnergyValue(energyType, Meter(energyType).valueMultiplier * value);
}

void EnergyController::SetEnergyMultiplier(EnergyType energyType, float value) {
    if (InRange(energyType)) Meter(energyType).valueMultiplier = value;
}

void EnergyController::SetEnergyRecover(EnergyType energyType) {
    if (!InRange(energyType)) return;
    // A type may stand in the list only once; a second entry would make LateUpdate refill it twice
    // per frame.
    if (std::find(recoveringEnergies.begin(), recoveringEnergies.end(), energyType) == recoveringEnergies.end())
        recoveringEnergies.push_back(energyType);
}

void EnergyController::DisableEnergyRecover(EnergyType energyType) {
    // A type that is not in the list leaves it unchanged.
    recoveringEnergies.erase(std::remove(recoveringEnergies.begin(), recoveringEnergies.end(), energyType), recoveringEnergies.end());
}

void EnergyController::DisableAllEnergiesRecover() { recoveringEnergies.clear(); }

void EnergyController::InitRuntimeEnergy(EnergyType energyType, float energyRecoveryRate, float startingValueFloat, float valueMultiplier,
                                         float loseGameAmount, float winGameAmount, std::int32_t startingValueInt) {
    if (!InRange(energyType)) return;
    RuntimeEnergy& meter = Meter(energyType);
    meter.energyRecoveryRate = energyRecoveryRate;
    meter.curValueFloat = startingValueFloat;
    meter.valueMultiplier = valueMultiplier;
    meter.loseGameAmount = loseGameAmount;
    meter.winGameAmount = winGameAmount;
    meter.curValueInt = startingValueInt;
    setUp_.set(static_cast<std::size_t>(energyType));
    // A rate or multiplier of 0 only skips the registration. A type already recovering stays in
    // the list until DisableEnergyRecover or DisableAllEnergiesRecover takes it off.
    if (energyRecoveryRate != 0 && valueMultiplier != 0) SetEnergyRecover(energyType);
}

EnergyController::Energy EnergyController::GetEnergy(EnergyType energyType) const {
    return InRange(energyType) ? energies[static_cast<std::size_t>(energyType)] : Energy{};
}

// Hands out a copy, so changing it does not move the meter. Out of range gives a default meter,
// whose multiplier of 0 counts as paused.
EnergyController::RuntimeEnergy EnergyController::GetRuntimeEnergy(EnergyType energyType) const {
    return InRange(energyType) ? runtimeEnergies[static_cast<std::size_t>(energyType)] : RuntimeEnergy{};
}

bool EnergyController::HasEnergyLeft(EnergyType energyType) const {
    if (!InRange(energyType)) return false;
    const RuntimeEnergy& e = runtimeEnergies[static_cast<std::size_t>(energyType)];
    // Zero power still counts as left: from 1, the first hit leaves 0 and the run can go on, the
    // second leaves -1. A mission meter differs, being empty as soon as it equals its lose amount,
    // which matches the loss test in CheckMissionWinLose.
    if (energyType == EnergyType::Power) return e.curValueInt >= 0;
    return e.curValueFloat > e.loseGameAmount;
}

bool EnergyController::IsPowerMaxed() const {
    return runtimeEnergies[static_cast<std::size_t>(EnergyType::Power)].curValueInt >= Tuning().MaxPower;
}

bool EnergyController::IsEnergyPaused(EnergyType energyType) const {
    if (paused) return true;
    return !InRange(energyType) || runtimeEnergies[static_cast<std::size_t>(energyType)].valueMultiplier <= 0;
}

void EnergyController::ProcessHeadOnCollisionEnergyLoss(Enums::LaneObjectType) {
    if (Tuning().CheckFlag(BOOLEANFLAGS::EnableInstakill)) {
        // The int limit selects the int overload; the float one refuses power. Later losses
        // saturate and stay at the bottom.
        SetEnergyValue(EnergyType::Power, std::numeric_limits<std::int32_t>::min());
    } else {
        // Tested before the loss is taken, so a hit at 0 power plays no decrease animation.
        if (Meter(EnergyType::Power).curValueInt > 0) RunContext::Current().Host().PlayPowerDecreaseAnim();
        if (Varnel::PlayerDataHost::Get().RunStatistics())
            Varnel::RuntimeStatisticsBase::Add(RUNTIMESTAT::GlovesUsed, 1);
        AddToEnergyValue(EnergyType::Power, -1);
    }
    RecheckHidableCollectables();
}

// Adds the negated maximum because negating the minimum would itself overflow. From power 3 this
// leaves -2147483644, far below what counts as left.
void EnergyController::ProcessFallingOffTrackEnergyLoss() { AddToEnergyValue(EnergyType::Power, -std::numeric_limits<std::int32_t>::max()); }

void EnergyController::CheckMissionWinLose(EnergyType energyType) {
    if (energyType == EnergyType::Power || !InRange(energyType)) return;
    if (RunMissionType() == Enums::MissionType::None) return;
    RuntimeEnergy& meter = Meter(energyType);
    // A win that was accepted is not handed over again, and a meter that was never set up is left
    // out.
    if (meter.win || !setUp_.test(static_cast<std::size_t>(energyType))) return;

    if (energyType == EnergyType::Mission_Collect || energyType == EnergyType::Mission_Get_StuntPoints ||
        energyType == EnergyType::Mission_Get_BreaksPoints) {
        const RuntimeStatisticsData* stats = RunStats();
        const DataHandler* data = DataHandler::instance.Get();
        // These three meters share one statistic. With a target of 50, 30 saved earlier and 20
        // collected in this run meet it.
        if (stats && data) {
            const std::int32_t target = data->GetMissionTargetValue(stats->CurrentMissionIndex);
            // A target of 0 or less is a mission without targets (its error is logged by the look-up).
            const std::int64_t reached =
                static_cast<std::int64_t>(stats->GrindMissionSavedTargetValue) + stats->GetValue(RUNTIMESTAT::CountMissionItemCollected);
            // The sum is made in 64 bits so that two large counts cannot wrap. Infinity lies above
            // any finite win amount, so the common test below sees the target as met.
            if (target > 0 && reached >= target) meter.curValueFloat = std::numeric_limits<float>::infinity();
        }
    } else if (energyType == EnergyType::Mission_Collect_Letters) {
        // The whole word is compared, place by place, so one remaining space is enough to hold the
        // win back.
        if (lettersCollected == NextTargetWord()) meter.curValueFloat = std::numeric_limits<float>::infinity();
    }

    LevelManager* level = LevelManager::Instance();
    if (meter.curValueFloat >= meter.winGameAmount) {
        // A full timed refill is an ordinary state, not a win.
        if (energyType == EnergyType::Mission_Refill_Timed) return;
        MainCharacterController* player = level ? level->MainCharacterController.Get() : nullptr;
        // The flag is set only when the character accepts the win. After a refusal it stays false
        // and the next check offers the win again.
        if (player && player->IsWinConditionReached(MainCharacterController::EndGameSituation::MissionTargetReached))
            Meter(energyType).win = true;
    } else if (meter.curValueFloat <= meter.loseGameAmount) {
        MainCharacterController* player = level ? level->MainCharacterController.Get() : nullptr;
        // A loss is not remembered: each check with the meter at or below its lose amount calls
        // the mode again, so the mode has to cope with repeated calls. Without a level, a
        // character or an active mode nothing is called.
        if (BaseMovementController* mode = player ? player->ActiveController.Get() : nullptr) mode->CheckMissionEnergyDeath();
    }
}

void EnergyController::LateUpdate() {
    if (paused) return;
    const float dt = engine::Time::deltaTime();
    // Goes by index and reads the size anew on each pass, because the check below may change the
    // list and would invalidate an iterator.
    for (std::size_t i = 0; i < recoveringEnergies.size(); ++i) {
        const EnergyType type = recoveringEnergies[i];
        if (!InRange(type)) continue;
        RuntimeEnergy& meter = Meter(type);
        // Rate, frame time and multiplier are multiplied: a rate of 0.25 with a multiplier of 2
        // adds 0.01 in a frame of 0.02 s, so an empty meter is full after 2 seconds. A negative
        // product drains it, but not below 0.
        meter.curValueFloat = std::clamp(meter.curValueFloat + meter.energyRecoveryRate * dt * meter.valueMultiplier, 0.0f, 1.0f);
        if (type != EnergyType::Power) CheckMissionWinLose(type);
        // A win or loss hand-over may have changed the list.
        if (paused) return;
    }
}

}  // namespace Brivo
