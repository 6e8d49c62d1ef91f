#pragma once
// The in-run tutorial's steps: per tutorial id and trigger, how often the trigger has fired this
// run against how often it must.
#include <cstdint>
#include <vector>

#include "core/enums/GLOBALTYPE.h"
#include "engine/assets/DataAsset.h"

namespace Brivo {

class TutorialAsset : public engine::DataAsset {
public:
    struct TutorialState {
        std::int32_t tutorialId = 0;
        std::int32_t stepId = 0;
        bool tutorialEnd = false;
        Enums::GLOBALTYPE triggerType = Enums::GLOBALTYPE::None;
        std::int32_t triggerCount = 0;  // this run's count
        std::int32_t requiredCount = 0;
    };

    std::vector<TutorialState> tutorialStates;

    // Every counter back to 0.
    void Init();
    void IncreaseTutorialCount(std::int32_t tutorialId, Enums::GLOBALTYPE triggerType);
    // States of that id and trigger whose count has reached the required one.
    std::int32_t TutorialDoneCount(std::int32_t tutorialId, Enums::GLOBALTYPE triggerType) const;
    // A copy of the first such state; none: "Tutorial not found " + trigger name, and zeros.
    TutorialState FindTutorial(std::int32_t tutorialId, Enums::GLOBALTYPE triggerType) const;
};

}  // namespace Brivo
