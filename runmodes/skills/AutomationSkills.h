#pragma once
// The skills an automated test would drive the game with (a custom check, a click on a UI element, a
// wait for the menu panel). Automation is not part of this game: each says so and ends a frame later.
#include <cstdint>
#include <string>

#include "runmodes/skills/BaseSkill.h"
#include "runmodes/skills/SkillRoutine.h"

namespace Varnel::Base {

enum class AutomationCheckType : std::int32_t {
    None = 0,
    DatabaseOpen = 1,
    InitSceneAndResload = 2,
    ConnectedToServer = 3,
    LoadingScreenDone = 4,
    Currency1Amount = 10,
    Currency2Amount = 11,
    PlayerDead = 12,
    SetTimescale = 13,
    SetRandomFramerate = 14,
    SetSlowJobQueue = 15,
    ModifyCurrentMission = 16,
    PlayerStartedRunning = 17,
    ModifyCurrentEnergy = 18,
};

enum class StringComparisonType : std::int32_t {
    None = 0,
    Equals = 1,
    Less = 2,
    LessEqual = 3,
    Greater = 4,
    GreaterEqual = 5,
    StartsWith = 6,
    EndsWith = 7,
    Contains = 8,
    Set = 9,
    Add = 10,
    Multiply = 11,
    Divide = 12,
};

}  // namespace Varnel::Base

namespace Varnel::Skills {

// Shared by the three: one blocking routine that reports the message and ends on its next step.
class AutomationSkill : public BaseSkill {
public:
    bool BlockExecution() const override { return true; }
    UPDATE_STATUS DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) override;

protected:
    virtual const char* NotEnabledMessage() const { return "automation not enabled"; }

private:
    SkillRoutine NotEnabled() const;
};

class AutomationCustomCheck : public AutomationSkill {
public:
    Base::AutomationCheckType MyCheckType = Base::AutomationCheckType::None;
    Base::StringComparisonType MyComparisonType = Base::StringComparisonType::None;
    std::string CheckValue;
    float MaxWaitTimeSeconds = 5.0f;
    std::int32_t MinWaitTimeFrames = 15;
    bool PrintOk = false;
    bool PrintTimeWaited = true;
    bool CallbackFlag = false;

protected:
    const char* NotEnabledMessage() const override { return "Error: Automation not enabled"; }
};

class AutomationClickUiElementSkill : public AutomationSkill {
public:
    std::int32_t UIElementType = 0;  // the UI command whose element would be clicked
    std::string UIElementArg1;
    float TimeoutSeconds = 10.0f;
    float ClickDelaySecondsMax = 2.0f;
    float ClickDelayChance = 0.75f;
    float NormalizedClickPosMinX = 0.02f;
    float NormalizedClickPosMaxX = 0.98f;
    float NormalizedClickPosMinY = 0.02f;
    float NormalizedClickPosMaxY = 0.98f;
};

class AutomationWaitMenuPanelActiveSkill : public AutomationSkill {
public:
    float TimeoutSeconds = 20.0f;
};

// Registers the three as data assets (so authored items may hold them). Idempotent.
void RegisterAutomationSkills();

}  // namespace Varnel::Skills
