#pragma once

namespace Brivo {

// Registers the components of the "MainMenu", "LoadingScreen" and "Level" scenes and the scene
// flow's services (level manager, menu camera and characters, camera rig, tutorials), once.
void RegisterSceneFlowComponents();

}  // namespace Brivo
