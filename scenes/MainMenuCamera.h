#pragma once
// The main menu's camera singleton (present only in the "MainMenu" scene), as far as the scene flow
// needs it: the menu characters' controller, the menu base the characters stand on and the depth at
// which a rotate-camera start begins the track, and showing the menu character.
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "scenes/MenuCharController.h"

namespace Brivo {

class MainMenuCamera : public engine::Component {
public:
    static inline engine::Ref<MainMenuCamera> instance;
    // z of the menu base's far end; kept after the menu scene goes, for the run's first metres.
    static inline float ZibBaseWorldPosFarZ = 0;
    // The menu light the character's materials get outside a level: forward direction (w 0),
    // colour and ambient colour.
    static inline glm::vec4 MainMenuLightDir{0.0f};
    static inline engine::Color MainMenuLightColor{0.0f};
    static inline engine::Color MainMenuAmbient{0.0f};

    engine::Ref<MenuCharController> MenuCharacterController;
    engine::Ref<engine::Transform> ZibBase;
    float ZibBaseZDepth = 0;
    engine::Ref<engine::Camera> menuCamera;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

    // Activates the menu camera, makes it the app's active camera and shows or hides the menu
    // characters.
    virtual void ShowMenuCharacter(bool show);
};

}  // namespace Brivo
