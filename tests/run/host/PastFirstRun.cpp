// Linked only into brivo_test_host: with BRIVO_TEST_PAST_FIRST_RUN=1 the player is past the first
// run once start-up is done and before anything can start a run: the tutorial is done and the first
// level is won and claimed (its record as a load repairs it, stored in its slot), so the play button
// starts the second level and no run lays the tutorial's blocks. A save already past that is left
// as it is. The shipping binary has no such hook.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/loading/LoadingBase.h"
#include "engine/loop/Loop.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/UserData.h"
#include "runmodes/TutorialSystem.h"

namespace {

using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;

const bool kInstalled = [] {
    const char* value = std::getenv("BRIVO_TEST_PAST_FIRST_RUN");
    if (!value || std::strcmp(value, "1") != 0) return false;
    static bool done = false;
    // Registered before the game's own handlers, so it runs ahead of --start-run's press in the
    // frame start-up finishes.
    engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [] {
        Brivo::DataHandler* data = Brivo::DataHandler::instance.Get();
        if (done || Varnel::LoadingBase::DoneFrame() == 0 || !data || !data->userData) return;
        done = true;
        Brivo::UserData& user = *data->userData;
        user.setIntFlag(IntValueFlag::TutorialDone, true);
        user.setInt(IntValues::MissionsCompletedCount, std::max(user.getInt(IntValues::MissionsCompletedCount), 1));
        user.setInt(IntValues::MissionsClaimedCount, std::max(user.getInt(IntValues::MissionsClaimedCount), 1));
        data->loadMissions();
        // A returning player's start makes no tutorial.
        if (Brivo::TutorialSystem* tutorial = Brivo::TutorialSystem::Instance()) tutorial->Done();
        std::printf("test host: past the first run, %d missions completed\n", user.getInt(IntValues::MissionsCompletedCount));
        std::fflush(stdout);
    });
    return true;
}();

}  // namespace
