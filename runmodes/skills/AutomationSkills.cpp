/*
 * Gives the automation skills their one shared run and registers them as data assets. DoExecution
 * hands the group a blocking routine and reports itself done at once, so the message is logged
 * when the group steps that routine, not during the call. The routine picks its text through a
 * virtual method, so a subclass can change the wording without its own run. The authored fields
 * are registered for loading, but nothing here reads them.
 */
#include "runmodes/skills/AutomationSkills.h"

#include "core/logging/Log.h"
#include "engine/assets/DataAssetRegistry.h"
#include "runmodes/skills/SkillGroupActivation.h"

namespace Varnel::Skills {

BaseSkill::UPDATE_STATUS AutomationSkill::DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) {
    groupActivation.AddCoroutine(std::move(NotEnabled()).Named(SkillName() + ".NotEnabled"), true, skillIndex);
    return UPDATE_STATUS::Done;
}

// A coroutine must contain a co_yield, co_await or co_return; this single yield also keeps the
// routine alive until its next step, after the message is written.
SkillRoutine AutomationSkill::NotEnabled() const {
    Log::WriteError(NotEnabledMessage());
    co_yield 0.0f;
}

namespace {

// Registers the fields that BaseSkill declares and returns the builder, so that each skill can
// chain its own fields onto it.
template <class T>
engine::DataAssetTypeBuilder<T> RegisterSkillBase(const char* name) {
    engine::DataAssetTypeBuilder<T> b = engine::RegisterDataAsset<T>(name);
    b.Field("Enabled", &T::Enabled)
        .Field("_BlockExecution", &T::_BlockExecution)
        .Field("executionMode", &T::executionMode)
        .Field("skillType", &T::skillType);
    return b;
}

}  // namespace

void RegisterAutomationSkills() {
    // One lookup stands for all three types because they are registered together; a new skill
    // added below is covered by the same guard.
    if (engine::DataAssetRegistry::Find("AutomationCustomCheck")) return;
    using C = AutomationCustomCheck;
    RegisterSkillBase<C>("AutomationCustomCheck")
        .Field("MyCheckType", &C::MyCheckType)
        .Field("MyComparisonType", &C::MyComparisonType)
        .Field("CheckValue", &C::CheckValue)
        .Field("MaxWaitTimeSeconds", &C::MaxWaitTimeSeconds)
        .Field("MinWaitTimeFrames", &C::MinWaitTimeFrames)
        .Field("PrintOk", &C::PrintOk)
        .Field("PrintTimeWaited", &C::PrintTimeWaited)
        .Field("CallbackFlag", &C::CallbackFlag);
    using K = AutomationClickUiElementSkill;
    RegisterSkillBase<K>("AutomationClickUiElementSkill")
        .Field("UIElementType", &K::UIElementType)
        .Field("UIElementArg1", &K::UIElementArg1)
        .Field("TimeoutSeconds", &K::TimeoutSeconds)
        .Field("ClickDelaySecondsMax", &K::ClickDelaySecondsMax)
        .Field("ClickDelayChance", &K::ClickDelayChance)
        .Field("NormalizedClickPosMinX", &K::NormalizedClickPosMinX)
        .Field("NormalizedClickPosMaxX", &K::NormalizedClickPosMaxX)
        .Field("NormalizedClickPosMinY", &K::NormalizedClickPosMinY)
        .Field("NormalizedClickPosMaxY", &K::NormalizedClickPosMaxY);
    using M = AutomationWaitMenuPanelActiveSkill;
    RegisterSkillBase<M>("AutomationWaitMenuPanelActiveSkill").Field("TimeoutSeconds", &M::TimeoutSeconds);
}

}  // namespace Varnel::Skills
