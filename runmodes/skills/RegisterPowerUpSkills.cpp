/*
 * Registers the power-up skill types by name together with the fields that authored data may set.
 * Two template helpers build up the shared field lists, and RegisterPowerUpSkills adds the fields
 * particular to a type on the builder they return.
 */
#include "runmodes/skills/RegisterPowerUpSkills.h"

#include "engine/assets/DataAssetRegistry.h"
#include "engine/scene/TemplateFormat.h"
#include "runmodes/skills/BroosterSkill.h"
#include "runmodes/skills/DoubleCoinsSkill.h"
#include "runmodes/skills/FirstPersonSkill.h"
#include "runmodes/skills/MagnetSkill.h"
#include "runmodes/skills/ModifyStatSkill.h"
#include "runmodes/skills/PogostickSkill.h"
#include "runmodes/skills/SuperHeroSkill.h"
#include "runmodes/skills/SuperPowersSkill.h"

namespace Varnel::Skills {

namespace {

template <class T>
engine::DataAssetTypeBuilder<T> RegisterSkill(const char* name) {
    // The builder goes back to the caller so that more fields can be chained on, as
    // FirstPersonSkill and ModifyStatSkill do below.
    engine::DataAssetTypeBuilder<T> b = engine::RegisterDataAsset<T>(name);
    b.Field("Enabled", &T::Enabled)
        .Field("_BlockExecution", &T::_BlockExecution)
        .Field("executionMode", &T::executionMode)
        .Field("skillType", &T::skillType);
    return b;
}

// The running state (Elapsed, Duration) and the scene references (indicator, fill icon) are set at
// run time; an authored power-up carries only its settings.
template <class T>
engine::DataAssetTypeBuilder<T> RegisterPowerUp(const char* name) {
    engine::DataAssetTypeBuilder<T> b = RegisterSkill<T>(name);
    b.Field("DurationIncreasePerLevel", &T::DurationIncreasePerLevel).Field("SkillIcon", &T::SkillIcon);
    return b;
}

}  // namespace

void RegisterPowerUpSkills() {
    DoubleCoinsSkill::Register();
    MagnetSkill::Register();
    // This one name stands for the whole group below: once it is found, none of the rest is
    // registered. Registering PogostickSkill elsewhere first would therefore leave the others out.
    if (engine::DataAssetRegistry::Find("PogostickSkill")) return;
    RegisterPowerUp<PogostickSkill>("PogostickSkill");
    RegisterPowerUp<SuperPowersSkill>("SuperPowersSkill");
    RegisterPowerUp<BroosterSkill>("BroosterSkill");
    RegisterPowerUp<SuperHeroSkill>("SuperHeroSkill");
    RegisterPowerUp<FirstPersonSkill>("FirstPersonSkill")
        .Field("FirstPersonRunningPos", &FirstPersonSkill::FirstPersonRunningPos)
        .Field("FirstPersonSlidingPos", &FirstPersonSkill::FirstPersonSlidingPos);
    // Derives from BaseSkill directly and is no timed power-up, so it takes only the four common
    // fields.
    RegisterSkill<ModifyStatSkill>("ModifyStatSkill")
        .Field("statType", &ModifyStatSkill::statType)
        .Field("action", &ModifyStatSkill::action)
        .Field("value", &ModifyStatSkill::value);
}

}  // namespace Varnel::Skills
