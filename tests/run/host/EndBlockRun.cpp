// Linked only into brivo_test_host: with BRIVO_TEST_END_BLOCK=<block identifier>:<frames>, that many
// frames after a run is handed over the run ends by running the character into that end block (the
// ending nothing in the shipped game starts), and the host prints
//   test host: frame F runs into end block NAME from z Z site SITE
// The shipping binary has none of this.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/enums/EnumNames.h"
#include "engine/loop/Loop.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "core/enums/BlockIdentifier.h"
#include "runner/MainCharacterController.h"

namespace {

const bool kInstalled = [] {
    const char* value = std::getenv("BRIVO_TEST_END_BLOCK");
    if (!value) return false;
    const std::string text = value;
    const std::size_t colon = text.find(':');
    const auto block = static_cast<Brivo::BlockIdentifier>(std::atoi(text.substr(0, colon).c_str()));
    const long after = colon == std::string::npos ? 0 : std::atol(text.c_str() + colon + 1);
    engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [block, after] {
        static long runFrames = 0;
        static bool started = false;
        Brivo::LevelManager* level = Brivo::LevelManager::Instance();
        Brivo::MainCharacterController* player = level ? level->MainCharacterController.Get() : nullptr;
        if (started || !player || !level->InitializeDone()) return;
        if (++runFrames < after) return;
        started = true;
        std::printf("test host: frame %lld runs into end block %s from z %.3f site %s\n",
                    static_cast<long long>(engine::Time::frameCount()), Brivo::Enums::ToString(block).c_str(),
                    player->transform()->position().z, Brivo::Enums::ToString(level->CurrentSite()).c_str());
        std::fflush(stdout);
        engine::StartRoutine(player, player->MoveToEndBlock(block));
    });
    return true;
}();

}  // namespace
