/*
 * Free functions that hold no state of their own and lead movement code to the player's animator
 * and cape, the first-person flag and the run's speed counter. The cape calls ignore a null
 * player, and the speed step ends early without run statistics, so callers need no checks for
 * those cases.
 */
#include "runner/MovementControllerServices.h"

#include <algorithm>

#include "app/logging/RuntimeStatisticsBase.h"
#include "app/root/MainBase.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "level/data/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "runmodes/skills/FirstPersonSkill.h"
#include "runner/MainCharacterController.h"

namespace Brivo::MovementControllerServices {

namespace {

using RUNTIMESTAT = Enums::RUNTIMESTAT;

Varnel::RuntimeStatisticsBase* RunStatistics() {
    Varnel::MainBase* root = Varnel::MainBase::_instance.Get();
    return root ? root->RuntimeStatisticsBaseValues.get() : nullptr;
}

}  // namespace

// The result of the child search is not stored, so it runs again on each call while MyAnimator is
// empty. Test the returned Ref: it is empty when the search finds nothing too.
engine::Ref<engine::Animator> AnimatorOf(const MainCharacterController& player) {
    if (player.MyAnimator.Get()) return player.MyAnimator;
    return engine::Ref<engine::Animator>(player.gameObject()->GetComponentInChildren<engine::Animator>());
}

void SetCapeBool(MainCharacterController* player, const char* name, bool value) {
    if (player) player->SetCapeBool(engine::Animator::StringToHash(name), value);
}

void SetCapeTrigger(MainCharacterController* player, const char* name) {
    if (player) player->SetCapeTrigger(std::string(name));
}

bool FirstPersonActive() { return Varnel::Skills::FirstPersonSkill::FirstPersonActive; }

// For now: one speed step up to the last; the mission's minimum speed is not checked yet.
void IncreaseSpeed(MainCharacterController*) {
    Varnel::RuntimeStatisticsBase* stats = RunStatistics();
    if (!stats) return;
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    // Steps count from zero, so the last one is the configured number minus one. With 5 steps,
    // last is 4: a count of 3 becomes 4, and 4 stays 4.
    const std::int32_t last = (configs ? configs->SpeedIncreaseSteps : GeneralConfigsAsset::kDefaultSpeedIncreaseSteps) - 1;
    stats->SetValue(RUNTIMESTAT::SpeedIncreaseCount, std::min(stats->GetValue(RUNTIMESTAT::SpeedIncreaseCount) + 1, last));
}

void CheckMinSpeedReached(MainCharacterController*) {}

}  // namespace Brivo::MovementControllerServices
