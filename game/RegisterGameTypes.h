#pragma once
// Every type the game's content names, registered in one place before the first scene loads:
// engine modules, the asset registry, the runner framework, the application root, the UI framework
// and its content, the SDK, and the components of the start-up and "Init" scenes. May be called again (after an
// AssetStore::Reset, which drops the loaders).
namespace Brivo {

void RegisterGameTypes();

}  // namespace Brivo
