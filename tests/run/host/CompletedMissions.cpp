// Linked only into brivo_test_host: with BRIVO_TEST_COMPLETED_MISSIONS=<n>, once the menu has put
// the player's character on its slot, the player has completed and claimed n missions and the menu
// draws its characters again (as it does when the skin panel closes), so that it has met
// characters to show. The shipping binary has no such hook.
#include <cstdio>
#include <cstdlib>

#include "app/loading/LoadingBase.h"
#include "engine/loop/Loop.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/UserData.h"
#include "scenes/menu/MainMenuCamera.h"

namespace {

const bool kInstalled = [] {
    const char* value = std::getenv("BRIVO_TEST_COMPLETED_MISSIONS");
    if (!value) return false;
    const int count = std::atoi(value);
    static bool done = false;
    engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [count] {
        Brivo::DataHandler* data = Brivo::DataHandler::instance.Get();
        Brivo::MainMenuCamera* menu = Brivo::MainMenuCamera::instance.Get();
        Brivo::MenuCharController* characters = menu ? menu->MenuCharacterController.Get() : nullptr;
        if (done || Varnel::LoadingBase::DoneFrame() == 0 || !data || !data->userData || !characters ||
            !characters->charModels)
            return;
        done = true;
        data->userData->setInt(Varnel::UserDataHandling::IntValues::MissionsCompletedCount, count);
        data->userData->setInt(Varnel::UserDataHandling::IntValues::MissionsClaimedCount, count);
        characters->ResetCharacters();
        std::printf("test host: %d missions completed, %d menu characters\n", count,
                    static_cast<int>(characters->charModels ? characters->charModels->size() : 0));
    });
    return true;
}();

}  // namespace
