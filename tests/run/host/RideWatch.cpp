// Linked only into brivo_test_host: with BRIVO_TEST_RIDE_WATCH=1 the host prints, during a run, a
// line whenever the character gets on or off a vehicle and, while it rides and for a second after it
// got off, whenever the controller its animator runs, the state it plays, the clip that state plays
// or the texture drawn on the vehicle changes:
//   test host: ride frame F vehicle V controller KEY state NAME clip NAME texture KEY
// ("-" where there is none). The shipping binary has none of this.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/enums/EnumNames.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/loop/Loop.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "runner/MainCharacterController.h"

namespace {

std::string OrDash(const std::string& text) { return text.empty() ? "-" : text; }

std::string Describe(const Brivo::MainCharacterController& player) {
    std::string controller, state, clip, texture;
    if (const engine::Animator* animator = player.MyAnimator.Get()) {
        const auto& runtime = animator->runtimeAnimatorController();
        const engine::AnimatorController* graph = runtime ? runtime->graph() : nullptr;
        if (graph) controller = graph->key();
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        if (graph && !graph->layers.empty())
            for (const engine::AnimatorState& s : graph->layers[0].states)
                if (s.nameHash == info.shortNameHash) {
                    state = s.name;
                    if (auto played = s.clip ? runtime->Resolve(s.clip) : nullptr) clip = played->name();
                }
    }
    if (const engine::Transform* vehicle = player.CurrentVehicle.Get())
        if (const auto* renderer = vehicle->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>(true))
            if (const auto& material = renderer->sharedMaterial())
                if (const auto main = material->mainTexture()) texture = main->key();
    return "vehicle " + Brivo::Enums::ToString(player.currentVehicleType) + " controller " + OrDash(controller) + " state " +
           OrDash(state) + " clip " + OrDash(clip) + " texture " + OrDash(texture);
}

void Observe() {
    // Frames after getting off that are still reported.
    constexpr std::int64_t kAfterRide = 60;
    static std::string last;
    static std::int64_t lastRideFrame = -kAfterRide - 1;
    const Brivo::LevelManager* level = Brivo::LevelManager::Instance();
    const Brivo::MainCharacterController* player = level ? level->MainCharacterController.Get() : nullptr;
    if (!player || !level->InitializeDone()) return;
    const std::int64_t frame = engine::Time::frameCount();
    const bool riding = player->currentVehicleType != Brivo::VehicleType::None;
    const bool reported = riding || frame - lastRideFrame <= kAfterRide;
    if (riding) lastRideFrame = frame;
    std::string now = Describe(*player);
    if (now == last || !reported) {
        last = std::move(now);
        return;
    }
    last = std::move(now);
    std::printf("test host: ride frame %lld %s\n", static_cast<long long>(frame), last.c_str());
    // In one piece, whatever the log writes meanwhile.
    std::fflush(stdout);
}

const bool kInstalled = [] {
    const char* on = std::getenv("BRIVO_TEST_RIDE_WATCH");
    if (!on || std::string_view(on) != "1") return false;
    engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [] { Observe(); });
    return true;
}();

}  // namespace
