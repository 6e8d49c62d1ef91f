#pragma once
// One line of the meta archive as the game holds it at the end ("brivo: archive ..."): the
// currencies, the roles with their attribute levels and the levels played, so whole-game runs can
// see what a start kept of the one before. Nothing when the archive was never loaded.
namespace Brivo {

void PrintArchiveSummary();

}  // namespace Brivo
