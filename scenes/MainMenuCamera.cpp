/*
 * Showing and hiding both switch the menu camera on and make it the active one. To show the
 * characters, they are loaded first and their object is activated afterwards.
 */
#include "scenes/MainMenuCamera.h"

#include "app/root/MainBase.h"
#include "engine/scene/SceneObject.h"

namespace Brivo {

void MainMenuCamera::ShowMenuCharacter(bool show) {
    if (engine::Camera* camera = menuCamera.Get()) {
        camera->gameObject()->SetActive(true);
        Varnel::MainBase::ActiveCamera = camera;
    }
    MenuCharController* characters = MenuCharacterController.Get();
    if (!characters) return;
    if (show) characters->LoadMenuCharacters();
    characters->gameObject()->SetActive(show);
}

}  // namespace Brivo
