/*
 * Keeps the wheel of fortune's spins and the wait for new free ones in three save slots: spins
 * left, timer start and spin count. CheckFreeSpinTimer drives the cycle: it starts the timer when
 * spins are short, and after the wait refills them through AddSpins, which stops the timer again.
 * A timer start of 0 means that no wait is running.
 */
#include "core/tools/Tools.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/DataHandlerLookups.h"

namespace Brivo {

using Varnel::Tools;
using Varnel::UserDataHandling::IntValues;

std::int32_t DataHandler::GetWheelOfFortuneSpinsLeft() const { return userData->getInt(IntValues::WheelOfFortune_Spins_Left); }

void DataHandler::AddSpins(std::int32_t spins, std::int32_t getvideo) {
    const std::int32_t left = userData->modifyInt(IntValues::WheelOfFortune_Spins_Left, spins);
    // Spins from a video do not end the free-spin wait.
    if (getvideo == 0 && left >= DataHandlerLookups::Tuning().WheelOfFortune.freeSpinsAmount) StopFreeSpinTimer();
}

void DataHandler::StartFreeSpinTimer() { userData->setInt(IntValues::WheelOfFortune_Timer_Start, Tools::getSecondsSinceEpochNow()); }

void DataHandler::StopFreeSpinTimer() { userData->setInt(IntValues::WheelOfFortune_Timer_Start, 0); }

void DataHandler::IncreaseWoFSpinCount() { userData->modifyInt(IntValues::WheelOfFortune_Spin_Count, 1); }

std::int32_t DataHandler::GetWoFSpinCount() const { return userData->getInt(IntValues::WheelOfFortune_Spin_Count); }

std::int32_t DataHandler::CheckFreeSpinTimer() {
    const GeneralConfigsAsset::WheelOfFortuneSettings& wheel = DataHandlerLookups::Tuning().WheelOfFortune;
    const std::int32_t left = GetWheelOfFortuneSpinsLeft();
    // With enough spins left there is no wait, so 0 is returned and the timer is not started.
    if (left >= wheel.freeSpinsAmount) return 0;
    if (userData->getInt(IntValues::WheelOfFortune_Timer_Start) <= 0) StartFreeSpinTimer();
    const std::int32_t elapsed = Tools::getSecondsSinceEpochNow() - userData->getInt(IntValues::WheelOfFortune_Timer_Start);
    // Whole minutes are compared: with a wait of 30 minutes, 1799 seconds count as 29 and the wait
    // goes on, while 1800 refill the spins.
    if (elapsed / 60 < wheel.freeSpinsDurationMinutes) return elapsed;
    // Adds only what is missing, so 1 spin left of 3 gains 2. The 0 marks them as not from a
    // video, which lets AddSpins end the wait.
    AddSpins(wheel.freeSpinsAmount - left, 0);
    return elapsed;
}

}  // namespace Brivo
