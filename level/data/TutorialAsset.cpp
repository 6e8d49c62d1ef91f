/*
 * Counts trigger firings against the tutorial states, matching on tutorial id and trigger type
 * together. Init has to run before a new run counts, or the old counts carry over.
 */
#include "level/data/TutorialAsset.h"

#include "core/logging/Log.h"

namespace Brivo {

void TutorialAsset::Init() {
    for (TutorialState& state : tutorialStates) state.triggerCount = 0;
}

// Several states may share id and trigger, and each of them advances. Counts run on past the
// required number, which is why TutorialDoneCount compares with >=: with 3 required, counts of 3
// and 4 are both done.
void TutorialAsset::IncreaseTutorialCount(std::int32_t tutorialId, Enums::GLOBALTYPE triggerType) {
    for (TutorialState& state : tutorialStates)
        if (state.tutorialId == tutorialId && state.triggerType == triggerType) ++state.triggerCount;
}

std::int32_t TutorialAsset::TutorialDoneCount(std::int32_t tutorialId, Enums::GLOBALTYPE triggerType) const {
    std::int32_t done = 0;
    for (const TutorialState& state : tutorialStates)
        if (state.tutorialId == tutorialId && state.triggerType == triggerType && state.triggerCount >= state.requiredCount)
            ++done;
    return done;
}

TutorialAsset::TutorialState TutorialAsset::FindTutorial(std::int32_t tutorialId, Enums::GLOBALTYPE triggerType) const {
    for (const TutorialState& state : tutorialStates)
        if (state.tutorialId == tutorialId && state.triggerType == triggerType) return state;
    Varnel::Log::WriteError("Tutorial not found " + Enums::ToString(triggerType));
    return {};
}

}  // namespace Brivo
