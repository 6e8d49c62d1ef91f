#pragma once
// What the run (the level, the runner and its movement modes) asks of the game around it: the
// camera rig that films it, the application root that hosts it, the asset registry, the sound, the
// loading overlay and the meta game's screens. The run never includes those layers; it reaches
// them through the interfaces held here. The host, the registry, the sound and the loading overlay
// left null are the ones the game's libraries gave as they loaded (the stand-ins in a process
// without them); the scenes above the run reach the root's host and the registry the same way, so
// a context naming a host or a registry of its own serves them too. The camera rig and the meta game's screens are handed over
// as those services come up, keeping the others (copy Current, set the member, Install). The run's
// objects are made by scene loads and pools, not by the level with arguments, so they reach the
// context through Current.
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
    // The application root hosting the run; null: the one the game's library gave.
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

    // The context of the level in play (every member null while none was handed over).
    static const RunContext& Current();
    // The game hands the run its context; the pointed-to services outlive the level.
    static void Install(const RunContext& context);
    // Back to the context with every member null.
    static void Clear();
};

}  // namespace Brivo
