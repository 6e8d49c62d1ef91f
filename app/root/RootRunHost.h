#pragma once
// The root's side of the run: its frame clocks, its skill executer, the run's set-up it prepared,
// the player's touches, the legacy HUD and the legacy command table of its scenes, and what the
// scenes ask of the root. The root's library gives it as it loads (RunHost::Give); the run and the
// scenes reach it through their context's host.
namespace Brivo {

class RunHost;

// The root's host of the run. It answers from the root that is up, and as a process with no root
// does when none is, so it stays given for as long as the process lives.
RunHost& RootRunHost();

}  // namespace Brivo
