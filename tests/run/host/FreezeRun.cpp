// Linked only into brivo_test_host: with BRIVO_TEST_FREEZE_RUN_AFTER=N the host stops game time N
// frames after a run is handed over. The world then stands as it is while the window keeps
// drawing, so a screenshot of a late frame shows the running level whatever the build's speed,
// not the panels that follow the character's death. The shipping binary has none of this.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/loop/Loop.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"

namespace {

std::int64_t runFrames = 0;

const bool kInstalled = [] {
    const char* after = std::getenv("BRIVO_TEST_FREEZE_RUN_AFTER");
    if (!after) return false;
    const std::int64_t frames = std::atoll(after);
    engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [frames] {
        const Brivo::LevelManager* level = Brivo::LevelManager::Instance();
        if (!level || !level->InitializeDone() || !level->MainCharacterController.Get()) return;
        if (++runFrames == frames) engine::Time::setTimeScale(0.0f);
    });
    return true;
}();

}  // namespace
