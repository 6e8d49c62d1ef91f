/*
 * Keeps the counters of the current run and folds them into the player's saved totals. Instance
 * methods check the index first, so a bad one is logged and then ignored on writes or answered
 * with zero on reads. The static shortcuts forward to the object that the host holds, which must
 * exist by then. SaveAndClearRuntimeStatistics hands the integer counters to the user data and can
 * then zero them for the next run.
 */
#include "playerdata/data/RuntimeStatisticsBase.h"

#include <string>

#include "core/logging/Log.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/UserData.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Varnel {

namespace {

constexpr int kFirst = 1;  // stat 0 is None; the stats run up to, not including, MAX (kCount)

}  // namespace

// Guards the array accesses of the methods below: None (0), negative numbers and MAX or above are
// refused with a log entry.
bool RuntimeStatisticsBase::InRange(RUNTIMESTAT stat) {
    const int s = static_cast<int>(stat);
    if (s >= kFirst && s < kCount) return true;
    Log::WriteError("Stat type oob " + std::to_string(s) + " " + Brivo::Enums::ToString(stat));
    return false;
}

void RuntimeStatisticsBase::AddValue(RUNTIMESTAT stat, std::int32_t value) {
    if (!InRange(stat)) return;
    auto& v = Values[static_cast<int>(stat)];
    // Added as unsigned because signed overflow is undefined; a counter at 2147483647 plus 1 wraps
    // to -2147483648.
    v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(value));
}

void RuntimeStatisticsBase::SetValue(RUNTIMESTAT stat, std::int32_t value) {
    if (InRange(stat)) Values[static_cast<int>(stat)] = value;
}

void RuntimeStatisticsBase::SetFloatValue(RUNTIMESTAT stat, float value) {
    if (InRange(stat)) FloatValues[static_cast<int>(stat)] = value;
}

std::int32_t RuntimeStatisticsBase::GetValue(RUNTIMESTAT stat) const {
    return InRange(stat) ? Values[static_cast<int>(stat)] : 0;
}

float RuntimeStatisticsBase::GetFloatValue(RUNTIMESTAT stat) const {
    return InRange(stat) ? FloatValues[static_cast<int>(stat)] : 0.0f;
}

void RuntimeStatisticsBase::ResetValue(RUNTIMESTAT stat) {
    if (InRange(stat)) Values[static_cast<int>(stat)] = 0;
}

void RuntimeStatisticsBase::ResetFloatValue(RUNTIMESTAT stat) {
    if (InRange(stat)) FloatValues[static_cast<int>(stat)] = 0.0f;
}

void RuntimeStatisticsBase::SaveAndClearRuntimeStatistics(bool clear, bool negateFromSave) {
    // Without user data nothing is added, but the clearing below still happens when asked for. A
    // multiplier of -1 takes back counters that were added earlier.
    if (Brivo::UserData* userData = Brivo::DataHandler::UserDataInstance()) userData->AddStats(*this, negateFromSave ? -1 : 1);
    if (!clear) return;
    // The running app has one statistics object, the root's: whichever copy is asked, that one is cleared.
    RuntimeStatisticsBase* target = this;
    if (RuntimeStatisticsBase* current = PlayerDataHost::Get().RunStatistics()) target = current;
    // Only the integer counters are zeroed; FloatValues and GameState keep their contents.
    for (int s = kFirst; s < kCount; ++s) target->ResetValue(static_cast<RUNTIMESTAT>(s));
}

RuntimeStatisticsBase& RuntimeStatisticsBase::Current() { return *PlayerDataHost::Get().RunStatistics(); }

void RuntimeStatisticsBase::Add(RUNTIMESTAT stat, std::int32_t value) { Current().AddValue(stat, value); }
void RuntimeStatisticsBase::Set(RUNTIMESTAT stat, std::int32_t value) { Current().SetValue(stat, value); }
void RuntimeStatisticsBase::SetFloat(RUNTIMESTAT stat, float value) { Current().SetFloatValue(stat, value); }
std::int32_t RuntimeStatisticsBase::Get(RUNTIMESTAT stat) { return Current().GetValue(stat); }
float RuntimeStatisticsBase::GetFloat(RUNTIMESTAT stat) { return Current().GetFloatValue(stat); }
void RuntimeStatisticsBase::Reset(RUNTIMESTAT stat) { Current().ResetValue(stat); }
void RuntimeStatisticsBase::ResetFloat(RUNTIMESTAT stat) { Current().ResetFloatValue(stat); }

}  // namespace Varnel
