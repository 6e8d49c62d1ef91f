#pragma once
// One line of the run's HUD as it reads at the end ("brivo: hud ..."), so whole-game runs can check
// what the player saw against the run's own record. Nothing when no HUD was opened.
namespace Brivo {

void PrintHudSummary();

}  // namespace Brivo
