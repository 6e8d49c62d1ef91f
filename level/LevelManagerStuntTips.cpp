// Hints over a block's stunt lanes: the jump tip that appears ahead of a stunt area and the arrows on
// the lanes. The tip is asked for only when the facade tracks missed stunt lanes, which it does not
// in this build.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/logging/Log.h"
#include "core/resources/AsyncABLoader.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "core/utils/LaneAsset.h"
#include "engine/animation/Animator.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "level/road/RoadBlock.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "level/objects/TempObject.h"

namespace Brivo {

namespace {

// Metres ahead at which a tip shows.
constexpr float kTipAppearDistance = 70;

// Gives null both when there is no load handle and when the load yields no template, so a handler
// needs one test for either case.
std::shared_ptr<engine::TemplateAsset> Loaded(const std::shared_ptr<Varnel::AsyncABLoader>& load) {
    return load ? load->AssetAs<engine::TemplateAsset>() : nullptr;
}

}  // namespace

void LevelManager::ShowStuntJumpTip(RoadBlock* roadBlock) {
    if (!roadBlock || !roadBlock->stuntAreas || roadBlock->stuntAreas->empty()) return;
    // The handler takes the list by value, so its coroutine keeps a copy of its own. It goes on
    // running after this call returns and must not depend on the block's list still being there.
    engine::StartRoutine(engine::Ref<engine::Component>(this), StuntJumpTipHandler(*roadBlock->stuntAreas));
}

void LevelManager::AddArrowsToStuntLanes(RoadBlock* roadBlock) {
    if (!roadBlock || !roadBlock->stuntAreas || roadBlock->stuntAreas->empty()) return;
    engine::StartRoutine(engine::Ref<engine::Component>(this), AddArrowsToStuntLanesHandler(*roadBlock->stuntAreas));
}

// Loads the template, places one hidden tip, then checks it against the player on every resume
// until the tip is gone.
engine::Routine LevelManager::StuntJumpTipHandler(std::vector<engine::Ref<LaneAsset>> stuntAreas) {
    auto load = RunContext::Current().Resources().LoadBundleAssetAsync<engine::TemplateAsset>("Misc/Stunt_Jump_Tip", ".prefab", 0, 1, false);
    while (load && !load->isDone()) co_await nullptr;

    std::vector<engine::Ref<engine::Transform>> tips;
    const std::shared_ptr<engine::TemplateAsset> tmpl = Loaded(load);
    if (!tmpl) {
        Varnel::Log::WriteError("Stunt jump tip template Misc/Stunt_Jump_Tip not found");
        co_return;
    }
    // Only the first area that still exists gets a tip.
    for (const engine::Ref<LaneAsset>& area : stuntAreas) {
        // The load may have taken a while, so each reference is resolved only now; a lane that has
        // gone away, or one without a box, passes the turn to the next area.
        const LaneAsset* lane = area.Get();
        const engine::BoxCollider* box = lane ? lane->gameObject()->GetComponentInChildren<engine::BoxCollider>(true) : nullptr;
        if (!box) continue;
        // The tip stands at the box's maximum corner, so its z is the far end of the area; the
        // quaternion is the identity.
        if (engine::SceneObject* tip = tmpl->Instantiate(box->bounds().max(), glm::quat(1, 0, 0, 0))) {
            // Being inactive doubles as the mark for "not shown yet", which the loop below relies
            // on to fire the trigger once.
            tip->SetActive(false);
            tips.emplace_back(tip->transform());
        }
        // Reached even if Instantiate gave nothing; the list is then empty and the loop below is
        // skipped.
        break;
    }

    while (!tips.empty()) {
        // Resolved again after each suspension, because the player, its controller or its runner
        // can change or vanish in between.
        const Brivo::MainCharacterController* player = MainCharacterController.Get();
        const BaseMovementController* active = player ? player->ActiveController.Get() : nullptr;
        const GeneralRunner* runner = player ? player->generalRunner.Get() : nullptr;
        const bool stunt = runner && runner->StuntInProgress();
        const float z = active && active->transform() ? active->transform()->position().z : 0.0f;
        // Runs backwards so that an erase does not shift entries still to be visited.
        for (std::size_t i = tips.size(); i-- > 0;) {
            engine::Transform* tip = tips[i].Get();
            // A stunt under way removes the tip whether or not it was shown, and so does passing
            // it. A tip at z 200 appears once the player reaches 130 and is destroyed beyond 200.
            if (!tip || stunt || tip->position().z < z) {
                if (tip) engine::SceneObject::Destroy(tip->gameObject());
                tips.erase(tips.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (!tip->gameObject()->activeSelf() && std::fabs(tip->position().z - z) <= kTipAppearDistance) {
                tip->gameObject()->SetActive(true);
                if (engine::Animator* animator = tip->gameObject()->GetComponent<engine::Animator>()) animator->SetTrigger("Appear");
            }
        }
        if (tips.empty()) break;
        co_await nullptr;
    }
}

engine::Routine LevelManager::AddArrowsToStuntLanesHandler(std::vector<engine::Ref<LaneAsset>> stuntAreas) {
    auto load = RunContext::Current().Resources().LoadBundleAssetAsync<engine::TemplateAsset>("Misc/Stunt_Jump_Arrow", ".prefab", 0, 1, false);
    while (load && !load->isDone()) {
        // Tested before each wait, so a run that ends during the load gets no arrows.
        if (RunEnding) co_return;
        co_await nullptr;
    }
    const std::shared_ptr<engine::TemplateAsset> tmpl = Loaded(load);
    if (!tmpl) {
        Varnel::Log::WriteError("Stunt lane arrow template Misc/Stunt_Jump_Arrow not found");
        co_return;
    }
    for (const engine::Ref<LaneAsset>& area : stuntAreas) {
        LaneAsset* lane = area.Get();
        // A lane that already has a TempObject below it is skipped, as is one that was destroyed
        // during the load.
        if (!lane || lane->gameObject()->GetComponentInChildren<TempObject>(true)) continue;
        tmpl->Instantiate(lane->transform(), false);
    }
}

}  // namespace Brivo
