/*
 * Connects the run and its scenes to the root, the input objects, the legacy HUD and the mission
 * event table. One host object lives for the whole process and is given during static
 * initialisation, before a root exists. Its methods therefore fetch their target at the time of
 * the call and fall back to null, zero, false or the RunHost base's answer when it is missing.
 * Static state, such as the frame clocks and the active camera, is read without a root.
 */
#include "app/root/RootRunHost.h"

#include "app/input/InputActions.h"
#include "app/input/InputHandler.h"
#include "app/root/Main.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "runmodes/skills/SkillExecuter.h"
#include "level/context/RunHost.h"
#include "scenes/legacyui/EventHandler.h"
#include "scenes/legacyui/UIController.h"

namespace Brivo {

namespace {

using Varnel::MainBase;

// Holds no data of its own, so nothing here has to be reset when a root goes away or a new one
// comes up.
class RootHost final : public RunHost {
public:
    bool Quitting() const override { return MainBase::quitting; }
    bool MenuIsLoading() const override {
        const MainBase* root = MainBase::_instance.Get();
        return root && root->menuIsLoading;
    }
    float DeltaTime() const override { return MainBase::deltaTime; }
    std::uint8_t ByteFrameCounter() const override { return MainBase::byteFrameCounter; }
    void SetTimescale(float timeScale, bool killSlomo) override { Main::SetTimescale(timeScale, killSlomo); }
    engine::Camera* ActiveCamera() const override { return MainBase::ActiveCamera.Get(); }
    Varnel::Skills::SkillExecuter* SkillExecuter() const override {
        const MainBase* root = MainBase::_instance.Get();
        return root ? root->skillExecuter.Get() : nullptr;
    }

    Enums::GameMode StartingGameMode() const override {
        const Main* root = Main::instance.Get();
        // The qualified call goes straight to the base's default. Without the qualifier it would
        // dispatch back to this override and recurse.
        return root ? root->StartingGameMode : RunHost::StartingGameMode();
    }
    std::uint32_t LevelGenerationSeed() const override {
        const Main* root = Main::instance.Get();
        // A result of 0 may mean that no root is up or that the stored seed is 0; the caller
        // cannot tell the two apart.
        return root ? root->LevelGenerationSeed : 0;
    }
    void SetLevelGenerationSeed(std::uint32_t seed) override {
        if (Main* root = Main::instance.Get()) root->LevelGenerationSeed = seed;
    }
    const std::vector<engine::Ref<engine::Transform>>& LoadingScreenObjects() const override {
        const Main* root = Main::instance.Get();
        // Both branches are existing vectors, so a reference is returned and nothing is copied.
        // The root's list shrinks through DestroyLastLoadingScreenObject, so do not iterate over
        // this reference while calling that.
        return root ? root->LoadingScreenObjects : RunHost::LoadingScreenObjects();
    }
    void DestroyLoadingScreenObjects() override {
        if (Main* root = Main::instance.Get()) root->DestroyLoadingScreenObjects();
    }
    bool DestroyLastLoadingScreenObject() override {
        Main* root = Main::instance.Get();
        // False means there was nothing left to remove, which lets a caller repeat until then:
        // with three entries the calls return true, true, true, false.
        if (!root || root->LoadingScreenObjects.empty()) return false;
        // An entry whose object has already gone is still popped and still counts as a removal, so
        // a dead reference cannot stall such a loop.
        if (engine::Transform* t = root->LoadingScreenObjects.back().Get()) engine::SceneObject::Destroy(t->gameObject());
        root->LoadingScreenObjects.pop_back();
        return true;
    }
    float StartingLevelGenZPos() const override {
        const Main* root = Main::instance.Get();
        return root ? root->StartingLevelGenZPos : 0;
    }
    void SetGameState(Enums::GAMESTATE state) override {
        if (Main* root = Main::instance.Get()) root->SetGameState(state);
    }

    bool ProcessHolds() const override {
        const InputActions* input = InputActions::instance.Get();
        return input && input->ProcessHolds;
    }
    void SetProcessHolds(bool processHolds, bool processHoldAfterSwipe) override {
        if (InputActions* input = InputActions::instance.Get()) {
            // Both flags change together, so a caller that wants to alter one has to supply the
            // other as well.
            input->ProcessHolds = processHolds;
            input->ProcessHoldAfterSwipe = processHoldAfterSwipe;
        }
    }
    // The settings are reached through a static call, so this takes effect without the instance
    // check used by the two methods above.
    void SetSwipeCanInterruptHold(bool canInterrupt) override { InputActions::Settings().SwipeCanInterruptHold = canInterrupt; }
    std::int32_t TouchCount() const override {
        const InputHandler* input = InputHandler::instance.Get();
        return input ? input->touchCount : 0;
    }

    void UpdatePowerCountText(std::int32_t count) override {
        if (UIController* hud = UIController::Instance()) hud->UpdatePowerCountText(count);
    }
    void PlayPowerDecreaseAnim() override {
        if (UIController* hud = UIController::Instance()) hud->PlayPowerDecreaseAnim();
    }
    // Goes to the event table directly and needs neither a root nor a HUD.
    bool RunMissionEvent(std::int32_t id, engine::Transform* sender) override { return EventHandler::RunMissionEvent(id, sender); }

    engine::SceneObject* RootObject() const override {
        const Main* root = Main::instance.Get();
        return root ? root->gameObject() : nullptr;
    }
    void SetActiveCamera(engine::Camera* camera) override { MainBase::ActiveCamera = camera; }
    float UnscaledDeltaTime() const override { return MainBase::unscaledDeltaTime; }
    void Quit() override { MainBase::quit(); }
    void HandleEscapeButton() override {
        if (MainBase* root = MainBase::_instance.Get()) root->HandleEscapeButton();
    }
    Enums::GAMESTATE GameState() const override {
        // The root can be up while its statistics object is still missing, so both are checked
        // before the state is read; otherwise the base's answer stands.
        const Main* root = Main::instance.Get();
        return root && root->RuntimeStatisticsBaseValues ? root->RuntimeStatisticsBaseValues->GameState
                                                         : RunHost::GameState();
    }
    RuntimeStatisticsData* RuntimeStatistics() const override {
        const Main* root = Main::instance.Get();
        return root ? root->runtimeStatisticsDataValues : nullptr;
    }
    void SetStartingGameMode(Enums::GameMode mode) override {
        if (Main* root = Main::instance.Get()) root->StartingGameMode = mode;
    }
    void LoadLevel() override {
        if (Main* root = Main::instance.Get()) root->loadLevel();
    }
    void LoadMenu(const std::string& arg, Enums::GAMESTATE state) override {
        if (Main* root = Main::instance.Get()) root->loadMenu(arg, state);
    }
    // The return type carries its namespace because inside this class the plain name means the
    // method. The log remains owned by the root, so the pointer is borrowed.
    Brivo::NotificationLog* NotificationLog() const override {
        const Main* root = Main::instance.Get();
        return root ? root->notificationLog.get() : nullptr;
    }
    std::int32_t InputUsedForFrame() const override {
        const InputHandler* input = InputHandler::instance.Get();
        return input ? input->inputUsedForFrame : 0;
    }
    void SetInputUsedForFrame(std::int32_t frames) override {
        // Without an input handler the value is dropped, and InputUsedForFrame goes on answering
        // 0.
        if (InputHandler* input = InputHandler::instance.Get()) input->inputUsedForFrame = frames;
    }
};

}  // namespace

RunHost& RootRunHost() {
    // Built on the first call, so it is ready even when that call comes from a static initialiser
    // in another source file.
    static RootHost host;
    return host;
}

}  // namespace Brivo

// The scenes reach the root through its host from the start, before the root is up. A static build
// links this file only when something names it: the library's users name this.
extern "C" {
// The extern declaration gives the constant external linkage, which a namespace-scope const would
// otherwise lack, so that other files can name it.
[[maybe_unused]] extern const bool BrivoRootRunHostGiven;
// Giving the host is a side effect of this initialiser; the value is true whatever happens.
const bool BrivoRootRunHostGiven = (Brivo::RunHost::Give(&Brivo::RootRunHost()), true);
}
