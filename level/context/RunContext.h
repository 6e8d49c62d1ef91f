#pragma once
// What the run (the level, the runner and its movement modes) asks of the game around it: the
// camera rig that films it, the application root that hosts it, the asset registry, the sound, the
// loading overlay and the meta game's screens. The run never includes those layers; it reaches
// them through the interfaces held here. The root hands the run its host as it
// wakes, before any level (the tutorial and the skill executer live on the root's object and run in
// the menu too), and each upper service hands its own member as it comes up, keeping the others
// (copy Current, set the member, Install). Until then, and in a process with no game around the
// run, every member is a do-nothing stand-in. The run's objects are made by scene loads and pools,
// not by the level with arguments, so they reach the context through Current.
namespace Brivo {

class RunAudio;
class RunCameras;
class RunHost;
class RunLoadingScreen;
class RunResources;
class RunScreens;

struct RunContext {
    // The camera rig filming the run; null: none.
    RunCameras* cameras = nullptr;
    // The application root hosting the run; null: none.
    RunHost* host = nullptr;
    // The asset registry; null: the one the game's library gave.
    RunResources* resources = nullptr;
    // The game's sound; null: the one the game's library gave.
    RunAudio* audio = nullptr;
    // The loading overlay; null: the one the game's library gave.
    RunLoadingScreen* loadingScreen = nullptr;
    // The meta game's screens the run opens and its in-run HUD; null: none.
    RunScreens* screens = nullptr;

    RunCameras& Cameras() const;
    RunHost& Host() const;
    RunResources& Resources() const;
    RunAudio& Audio() const;
    RunLoadingScreen& LoadingScreen() const;
    RunScreens& Screens() const;

    // The context of the level in play (the do-nothing one while none was handed over).
    static const RunContext& Current();
    // The root hands the run its context; the pointed-to services outlive the level.
    static void Install(const RunContext& context);
    // Back to the do-nothing context.
    static void Clear();
};

}  // namespace Brivo
