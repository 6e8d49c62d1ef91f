#pragma once
// The one place the runner side reads the screen. Every frame it follows at most two touches in
// reusable slots, lets the canvas UI see each touch first (while the placeholder event system is the
// current one) and hands every touch that is not on a UI element to the gesture layer. It also owns
// the frame's input-used counter: whoever consumes a user action raises it, and while it is above 0
// no new touch is accepted, listener clicks are ignored and the root skips the back key.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/input/ObjectDragList.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace Varnel::Input {

class InputHandlerBase : public engine::Component {
public:
    static constexpr float rayDist = 1000;

    InputHandlerBase();

    engine::LayerMask layerMask = engine::kAllLayers;
    float mousePinchSensitivity = 150;
    // Raised by whoever consumes a user action this frame; lowered by one at the end of the frame.
    std::int32_t inputUsedForFrame = 0;
    // Milliseconds the counter has stayed raised during a loading screen.
    std::int32_t inputUsedForFrameStuck = 0;
    // Touches the engine reports this frame; 0 outside the frame step.
    std::int32_t touchCount = 0;
    std::int32_t screenWidth = 0;
    std::int32_t screenWidthFull = 0;
    std::int32_t screenHeight = 0;
    std::int32_t screenHeightFull = 0;
    float screenWidthMultiplier = 1;
    float screenHeightMultiplier = 1;
    float ScreenDotsPerCentimeter = 0;
    float timeLastInput = 0;
    float timeHoldingInput = 0;
    std::unique_ptr<ObjectDragList> dragList;
    std::int32_t enemyLayer = 0;
    glm::vec3 currentClickPosWorld{0.0f};
    glm::vec3 V3nan{0.0f};

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void checkInput_touch();
    // Mouse as one touch with finger id fingerIdMouse, and the wheel as zoom.
    void checkInput_editor();
    void HandleTouch(engine::TouchPhase phase, glm::vec2 position, std::int32_t fingerId, float time);
    void HandleBegan(TouchInfo& info);
    void HandleMoved(TouchInfo& info);
    void HandleRelease(TouchInfo& info);
    // Whether a UI element is under the touch; drives the UI's press, hover, drag and click events.
    bool CheckForGraphicsClick(const engine::Camera* cam, TouchInfo& touchInfo);
    engine::Transform* fireRay(TouchInfo& info);
    engine::Transform* fireRayImpl(glm::vec2 inputPos, float dist, engine::LayerMask layer);
    void clearGesture();
    // The rest of every current touch gives no gesture; touches that begin later are handled normally.
    virtual void IgnoreAllCurrentTouches();
    // One touch down and up, and one ray, so that the first real touch pays for no first use.
    void Warmup();

    glm::vec2 PixelsToCentimeters(glm::vec2 pixels) const;
    void SetScreenResolution(std::int32_t width, std::int32_t height);
    glm::vec3 getCanvasPosition(glm::vec2 pressedPosition) const;
    static float GetTime();
    bool inputPositionInsideDebugWindow(glm::vec2 /*inputPos*/) const { return false; }

    // Automation: a press and release at a screen position. The record of the click, or none without
    // a free slot.
    TouchInfo* TryClickScreenPosition(glm::vec2 screenPosition);
    // Automation: clicks the listener at a screen position when it carries that id and argument.
    // 0 clicked; 1 no UI element; 2 no free slot; 3 released on the pressed element's other
    // listener; 4 nothing took the press; 5 no matching listener; 6 nothing at the release;
    // 7 released on another element.
    std::int32_t TryClickInputListener(glm::vec2 screenPosition, std::int32_t locId, const std::string& arg1);

private:
    void UpdateTouchPhase(TouchInfo& info, engine::TouchPhase phase, glm::vec2 position, float time);
    void HandleVanishedTouches();
};

}  // namespace Varnel::Input
