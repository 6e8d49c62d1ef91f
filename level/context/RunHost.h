#pragma once
// The application root as the run sees it. The root implements it; the stand-in hosts nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "core/enums/GAMESTATE.h"
#include "core/enums/GameMode.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace engine {
class SceneObject;
}
namespace Varnel::Skills {
class SkillExecuter;
}
namespace Brivo {
class NotificationLog;
class RuntimeStatisticsData;
}  // namespace Brivo

namespace Brivo {

class RunHost {
public:
    virtual ~RunHost() = default;

    // -- The application root.
    // The app is quitting: failures from here on are expected and report nothing.
    virtual bool Quitting() const { return false; }
    // A menu load runs: failing loads and run objects destroyed with the level are expected.
    virtual bool MenuIsLoading() const { return false; }
    // The root's scaled frame time in seconds, measured once per root frame; 0 before the first.
    virtual float DeltaTime() const { return 0; }
    // The root's frame number, 1, 2, ..., 127, 1, ...; never 0. It stays 1 without a root.
    virtual std::uint8_t ByteFrameCounter() const { return 1; }
    // Sets the engine's time scale; while the root's slow motion runs, only when `killSlomo`
    // stops it first. Without a root: the engine's time scale, at once.
    virtual void SetTimescale(float timeScale, bool killSlomo);
    // The camera the root films the game with; null: none.
    virtual engine::Camera* ActiveCamera() const { return nullptr; }
    // The root's executer of power-up and item skills; null without a root.
    virtual Varnel::Skills::SkillExecuter* SkillExecuter() const { return nullptr; }

    // -- The run's set-up, which the root prepares before the level comes up.
    // The movement mode the run starts in.
    virtual Enums::GameMode StartingGameMode() const { return Enums::GameMode::Default; }
    // The seed the level lays its track from; 0: none chosen yet, the level draws one and hands it
    // back, so that a restart lays the same track.
    virtual std::uint32_t LevelGenerationSeed() const { return 0; }
    virtual void SetLevelGenerationSeed(std::uint32_t) {}
    // The menu objects (its base, its characters) carried into the run; empty without a root.
    virtual const std::vector<engine::Ref<engine::Transform>>& LoadingScreenObjects() const;
    // Destroys them, last first, once the run's character has walked off them.
    virtual void DestroyLoadingScreenObjects() {}
    // Destroys the last of them; false when none was left.
    virtual bool DestroyLastLoadingScreenObject() { return false; }
    // Where along the track the level lays its first block.
    virtual float StartingLevelGenZPos() const { return 0; }
    // The root's game state follows the run (Game once the level is laid).
    virtual void SetGameState(Enums::GAMESTATE /*state*/) {}

    // -- The player's touches.
    // Holds (the glide) are read from the touches; false without input.
    virtual bool ProcessHolds() const { return false; }
    // Holds are read, and also right after a swipe, or neither.
    virtual void SetProcessHolds(bool /*processHolds*/, bool /*processHoldAfterSwipe*/) {}
    // A swipe may end a hold (the glide) in progress.
    virtual void SetSwipeCanInterruptHold(bool) {}
    // Fingers on the screen now; 0 without input.
    virtual std::int32_t TouchCount() const { return 0; }

    // The stand-in, used in a process with no root.
    static RunHost& None();

    // -- The legacy HUD and the legacy command table, held by the root's scenes.
    // The HUD's power count shows `count`, never below 0; nothing without a HUD.
    virtual void UpdatePowerCountText(std::int32_t count);
    // The HUD's power icon plays its decrease animation; nothing without a HUD.
    virtual void PlayPowerDecreaseAnim();
    // Runs the mission data's command `id` for `sender` as the level starts. False, and a logged
    // reason, when it did not run (no command table, or a command mission data may not name).
    virtual bool RunMissionEvent(std::int32_t id, engine::Transform* sender);

    // -- What the scenes above the run (the menu, the town, the legacy UI, the cameras, the sound
    // and the legacy input) ask of the root.
    // The root's object, which carries the root and the game's services; null without a root.
    virtual engine::SceneObject* RootObject() const { return nullptr; }
    // The camera the root films the game with from now on; nothing without a root.
    virtual void SetActiveCamera(engine::Camera* /*camera*/) {}
    // The root's unscaled frame time in seconds, measured once per root frame; 0 without a root.
    virtual float UnscaledDeltaTime() const { return 0; }
    // Ends the app; nothing without a root.
    virtual void Quit() {}
    // The back key, as the root handles it; nothing without a root.
    virtual void HandleEscapeButton() {}
    // The root's game state; DatabaseLoad until the root keeps one, and without a root.
    virtual Enums::GAMESTATE GameState() const { return Enums::GAMESTATE::DatabaseLoad; }
    // The statistics of the run being played or prepared; null without a root.
    virtual RuntimeStatisticsData* RuntimeStatistics() const { return nullptr; }
    // The movement mode the next run starts in; nothing without a root.
    virtual void SetStartingGameMode(Enums::GameMode /*mode*/) {}
    // Loads the level from the menu; nothing without a root.
    virtual void LoadLevel() {}
    // Loads the menu with `arg`, the root's state becoming `state`; nothing without a root.
    virtual void LoadMenu(const std::string& /*arg*/, Enums::GAMESTATE /*state*/) {}
    // The log of notifications the root keeps; null without a root.
    virtual Brivo::NotificationLog* NotificationLog() const { return nullptr; }
    // Frames the player's input was used for (a listener click, an event run); 0 without input.
    virtual std::int32_t InputUsedForFrame() const { return 0; }
    virtual void SetInputUsedForFrame(std::int32_t /*frames*/) {}

    // The root's host, given as the root's library loads, else the stand-in. Read by the context
    // only: the run and the scenes reach the root through RunContext::Current().Host().
    static RunHost& Given();
    // The root gives its host as its library loads; null: back to the stand-in.
    static void Give(RunHost* host);
};

}  // namespace Brivo
