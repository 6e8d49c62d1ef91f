#pragma once
// A player past the first run, for whole-game tests and benchmarks that are about a later run: the
// tutorial is done and the first level is won and claimed (its record as a load repairs it, stored
// in its slot), so that the play button starts the second level and no run lays the tutorial's
// blocks. A save already past that keeps its counts and its chosen level.
#include <algorithm>

#include "app/loading/LoadingBase.h"
#include "engine/loop/Loop.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/UserData.h"
#include "runmodes/TutorialSystem.h"

namespace brivo_test {

// Once start-up is done; false (nothing changed) before the save is loaded.
inline bool PassFirstRun() {
    using Varnel::UserDataHandling::IntValueFlag;
    using Varnel::UserDataHandling::IntValues;
    Brivo::DataHandler* data = Brivo::DataHandler::instance.Get();
    if (Varnel::LoadingBase::DoneFrame() == 0 || !data || !data->userData) return false;
    Brivo::UserData& user = *data->userData;
    user.setIntFlag(IntValueFlag::TutorialDone, true);
    user.setInt(IntValues::MissionsCompletedCount, std::max(user.getInt(IntValues::MissionsCompletedCount), 1));
    user.setInt(IntValues::MissionsClaimedCount, std::max(user.getInt(IntValues::MissionsClaimedCount), 1));
    data->loadMissions();
    // The level the play button starts: the first is won.
    if (data->SelectedMissionIndex() < 1) data->SelectedMissionIndex(data->GetNextMissionIndex());
    // A returning player's start makes no tutorial.
    if (Brivo::TutorialSystem* tutorial = Brivo::TutorialSystem::Instance()) tutorial->Done();
    return true;
}

// PassFirstRun in the first frame it can: added before the game starts, it runs ahead of the
// game's own handlers, so before --start-run presses play.
inline void PassFirstRunOnceStarted() {
    static bool done = false;
    engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [] {
        if (!done) done = PassFirstRun();
    });
}

}  // namespace brivo_test
