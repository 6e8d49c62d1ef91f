#pragma once
// What the meta game asks of the application root around it: the statistics of the run in play,
// the root's notes on how a run was started, its time scale, its way back to the menu, and the
// start-up loader's stop. The root's library gives one as it loads; without it there is no run, no
// menu to go back to and no start-up to stop, as in a process that has no game around the panels.
// Main thread only. The host outlives every caller.
#include <string>

#include "core/enums/GAMESTATE.h"

namespace Brivo {

class RuntimeStatisticsData;

class MetaHost {
public:
    // -- The application root.
    // The root's statistics of the current run; null without a root or before it made them.
    virtual RuntimeStatisticsData* RunStatistics() const { return nullptr; }
    // How the coming run was started ("MissionStart", "DeathRestart"); nothing without a root.
    virtual void SetGameStartType(const std::string& /*type*/) const {}
    // The start of the run is no longer timed; nothing without a root.
    virtual void StopGameStartTiming() const {}
    // Sets the engine's time scale; while the root's slow motion runs, only when `killSlomo`
    // stops it first. Without a root: the engine's time scale, at once.
    virtual void SetTimescale(float timeScale, bool killSlomo) const;
    // Back to the menu; nothing without a root.
    virtual void LoadMenu() const {}
    // Back to the menu with an arrival override (see the root's loadMenu).
    virtual void LoadMenu(const std::string& /*arg*/, Enums::GAMESTATE /*overrideState*/) const {}
    // Back to the menu's map panel.
    virtual void LoadMenuMissionCompleted() const {}

    // -- The start-up loader.
    // Start-up stopped early; false while it goes on and without a loader.
    virtual bool StartupStopped() const { return false; }
    // Start-up cannot go on: the loader reports `reason`, quits and keeps it. Without a loader the
    // reason goes to the error log.
    virtual void StopStartup(const std::string& reason) const;

    // The host in use: the one given, else one that has no game around it.
    static const MetaHost& Get();
    // Given once, as the root's library loads.
    static void SetHost(const MetaHost* host);

protected:
    constexpr MetaHost() = default;
    ~MetaHost() = default;
};

}  // namespace Brivo
