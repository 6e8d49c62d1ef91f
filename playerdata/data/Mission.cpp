/*
 * Picks the values that belong to a mission's stage and copies a mission's content from another
 * one. The getters pass a stage index, counted from 0, to one shared helper that chooses among the
 * three authored values. The next-target getters derive that index from the completion count kept
 * in the base class.
 */
#include "playerdata/data/Mission.h"

#include <algorithm>

#include "core/logging/Log.h"

namespace Brivo {

namespace {

// Index 0 and 1 take the first two values; any other index takes the third, so stage 7 uses it and
// so does -1.
template <class T>
const T& ByStage(std::int32_t index, const T& first, const T& second, const T& third) {
    return index == 0 ? first : index == 1 ? second : third;
}

}  // namespace

std::int32_t Mission::GetNextTarget() const {
    if (targetMax.empty()) {
        Varnel::Log::WriteError("Mission has no targets");
        return 0;
    }
    // The empty check above must come first, as clamp needs an upper bound that is not below 0.
    // With 3 targets, a completion of 3 is held at index 2.
    return targetMax[static_cast<std::size_t>(std::clamp(completion, 0, TargetCount() - 1))];
}

std::string Mission::GetNextTargetString() const {
    return GetTargetString(std::min(completion, TargetCount() - 1));
}

std::string Mission::GetTargetString(std::int32_t index) const {
    return ByStage(index, TargetString1, TargetString2, TargetString3);
}

std::int32_t Mission::GetTargetSpacing(std::int32_t index) const {
    return ByStage(index, TargetSpacing1, TargetSpacing2, TargetSpacing3);
}

std::int32_t Mission::GetHealthSpacing(std::int32_t index) const {
    return ByStage(index, HealthSpacing1, HealthSpacing2, HealthSpacing3);
}

std::int32_t Mission::GetMinSpeed(std::int32_t index) const { return ByStage(index, MinSpeed1, MinSpeed2, MinSpeed3); }

std::int32_t Mission::GetMaxSpeed(std::int32_t index) const { return ByStage(index, MaxSpeed1, MaxSpeed2, MaxSpeed3); }

void Mission::CopyAllValuesExceptRewards(const Mission& source) {
    SaveValueInt = source.SaveValueInt;
    MissionGoal = source.MissionGoal;
    SiteRestrictions = source.SiteRestrictions;
    PredefinedBlocks = source.PredefinedBlocks;
    EndBlock = source.EndBlock;
    TargetString1 = source.TargetString1;
    TargetString2 = source.TargetString2;
    TargetString3 = source.TargetString3;
    TargetSpacingVariance = source.TargetSpacingVariance;
    TargetSpacing1 = source.TargetSpacing1;
    TargetSpacing2 = source.TargetSpacing2;
    TargetSpacing3 = source.TargetSpacing3;
    MissionDesc = source.MissionDesc;
    ObjectiveDesc = source.ObjectiveDesc;
    MissionDifficultyModifier = source.MissionDifficultyModifier;
    HelpsWithFixes = source.HelpsWithFixes;
    MissionEvent = source.MissionEvent;
}

}  // namespace Brivo
