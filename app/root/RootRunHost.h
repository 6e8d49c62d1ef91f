#pragma once
// The root's side of the run: its frame clocks, its skill executer, the run's set-up it prepared,
// the player's touches, the legacy HUD and the legacy command table of its scenes, as the run asks
// for them through its context; and what the scenes ask of the root, through the host it gives as
// its library loads (RunHost::Given).
namespace Brivo {

class RunHost;

// The root's host of the run. It answers from the root that is up, and as a process with no root
// does when none is, so it stays handed over for as long as the process lives.
RunHost& RootRunHost();

// Hands the run its context with the root's host in it; what else the context holds stays.
void InstallRootRunHost();

}  // namespace Brivo
