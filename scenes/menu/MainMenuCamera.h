#pragma once
// The main menu's anchor (one per "MainMenu" scene): other code reaches the menu characters, the
// base they gather under when a run starts, and the menu's lighting through its static instance.
// The instance is not cleared when the scene goes, so callers outside the menu check that it still
// resolves; the statics keep the last menu's values through a run.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "scenes/menu/MenuCharController.h"

namespace Brivo {

class MainMenuCamera : public engine::Component {
public:
    static inline engine::Ref<MainMenuCamera> instance;
    static inline glm::vec4 MainMenuLightDir{0.0f, 0.0f, 1.0f, 0.0f};
    // Every channel, alpha included, times the light's intensity.
    static inline engine::Color MainMenuLightColor{1.0f};
    // Every channel, alpha included, times the ambient intensity.
    static inline engine::Color MainMenuAmbient{1.0f};
    // ZibBaseZDepth of the menu created last; the level set-up waits for the player to pass it.
    static inline float ZibBaseWorldPosFarZ = 0;

    // Serialised (authored in the scene).
    engine::Ref<MenuCharController> MenuCharacterController;
    bool OrthoCamera = false;
    glm::vec3 perspectiveCameraPos{0.0f};
    glm::vec3 perspectiveCameraRot{0.0f};
    engine::Ref<engine::Transform> ZibBase;
    float ZibBaseZDepth = 0;
    engine::Ref<engine::Transform> MainMenuDirectionalLight;

    engine::Ref<engine::Transform> MyTransform;

    static void Register();

    // A second menu logs and takes over the instance (the older one stays).
    void Awake() override;
    // Moves the application root's first two children to the origin and lights the player.
    void Start() override;

    // The menu camera view and the player character; `show` keeps the characters' object active.
    virtual void ShowMenuCharacter(bool show);
    // Recomputes the three static light values from the authored light and the scene's ambient.
    void GetLightValues();
};

}  // namespace Brivo
