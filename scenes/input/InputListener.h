#pragma once
// Sits on a legacy UI element and turns a click into a call: by default the game table's
// eventReceivedTarget with the element's id (arg2) and argument (arg1), which queues a user event.
// Only operations registered in InputListenerOperations can be reached. One listener click counts
// per frame: a click while the frame's input is used is ignored. Buttons also sink while pressed.
#include <string>

#include <glm/vec2.hpp>

#include "core/enums/InputID.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

namespace Varnel::Input {

class InputListener : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
    struct EventInfo {
        bool playAnimation = false;
        std::string arg1;
    };

    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Transform> replaceTarget;
    std::string componentName = "EventHandler";
    std::string methodName = "eventReceivedTarget";
    std::string arg1;
    ID arg2 = ID::None;
    bool muteClickAudio = false;
    bool isButton = false;
    bool buttonPressed = false;
    bool buttonIsPressed = false;
    glm::vec2 pressedPosition{0.0f};
    glm::vec2 defaultPosition{0.0f};
    engine::Ref<engine::RectTransform> myRectTransform;
    glm::vec2 targetPosition{0.0f};

    // Plays the click sound at pointer up; the audio system installs it.
    static inline std::function<void()> PlayClickSound;

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    void SetArgs(const std::string& newArg1, ID newArg2) {
        arg1 = newArg1;
        arg2 = newArg2;
    }
    void SetArg1(const std::string& newArg1) { arg1 = newArg1; }
    void SetArg2(ID newArg2) { arg2 = newArg2; }
};

}  // namespace Varnel::Input
