#pragma once
// The root's side of the meta game: its run statistics, its start notes, its time scale, its menu
// loads and the start-up loader's stop, as the meta game asks for them.
namespace Brivo {

// Gives the meta game the root's host; the root's library does so as it loads.
void GiveRootMetaHost();

}  // namespace Brivo
