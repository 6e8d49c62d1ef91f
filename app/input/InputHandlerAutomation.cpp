// The input handler's synthetic clicks and its mouse emulation: touches that do not come from the
// engine's touch list.
#include <string>

#include "app/input/InputHandlerBase.h"
#include "core/logging/Log.h"
#include "app/root/MainBase.h"
#include "core/tools/Tools.h"
#include "app/input/InputActions.h"
#include "scenes/input/InputListener.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ExecuteEvents.h"

namespace Varnel::Input {

namespace {

using engine::TouchPhase;

// Takes a drag list slot under the mouse's finger id, so synthetic clicks and the emulated mouse
// share one id. Returns null, after an error line, if the list gives no slot.
TouchInfo* TakeSyntheticSlot(ObjectDragList& slots, glm::vec2 screenPosition, const engine::Object* context) {
    TouchInfo* info = slots.SetNewTouch(nullptr, ObjectDragListBase::fingerIdMouse, glm::vec3(screenPosition, 0.0f),
                                        glm::vec3(0.0f), InputHandlerBase::GetTime());
    if (!info) Log::WriteError(context, "No room for touch");
    return info;
}

engine::SceneObject* FirstUiHit(glm::vec2 screenPosition) {
    Tools::GraphicsRaycast(MainBase::ActiveCamera.Get(), screenPosition);
    // Tools::GraphicsRaycast leaves its hits in a shared list; the first is read before the list
    // is cleared, so no old hits remain for the next user.
    engine::SceneObject* hit = Tools::GraphicsRaycast_list.empty() ? nullptr : Tools::GraphicsRaycast_list.front().gameObject.Get();
    Tools::GraphicsRaycast_list.clear();
    return hit;
}

}  // namespace

// Runs press and release in one call on the same slot. The touch it returns has therefore already
// been released, and null means no list or no free slot.
TouchInfo* InputHandlerBase::TryClickScreenPosition(glm::vec2 screenPosition) {
    if (!dragList) return nullptr;
    TouchInfo* info = TakeSyntheticSlot(*dragList, screenPosition, this);
    if (!info) return nullptr;
    info->currentPhase = TouchPhase::Began;
    HandleBegan(*info);
    info->currentPhase = TouchPhase::Ended;
    HandleRelease(*info);
    // While this count is above 0, checkInput_editor starts no touch for a mouse press.
    inputUsedForFrame += 1;
    return info;
}

// Clicks only if the pressed object's listener matches locId and arg1. Results: 0 clicked, 1 no UI
// took the press, 2 no list or slot, 3 the receiver has another listener, 4 no pressed object, 5
// listener missing or different, 6 nothing under the point any more, 7 another object would get
// the click.
std::int32_t InputHandlerBase::TryClickInputListener(glm::vec2 screenPosition, std::int32_t locId, const std::string& arg1) {
    if (!dragList) return 2;
    TouchInfo* info = TakeSyntheticSlot(*dragList, screenPosition, this);
    if (!info) return 2;
    const engine::Camera* camera = MainBase::ActiveCamera.Get();
    std::int32_t code = 0;
    bool release = false;
    info->currentPhase = TouchPhase::Began;
    if (!CheckForGraphicsClick(camera, *info)) {
        code = 1;
    } else {
        engine::SceneObject* pressed = info->pointerEventData ? info->pointerEventData->pointerPress() : nullptr;
        InputListener* listener = pressed ? pressed->GetComponent<InputListener>() : nullptr;
        if (!pressed) {
            code = 4;
        } else if (!listener || static_cast<std::int32_t>(listener->arg2) != locId || listener->arg1 != arg1) {
            code = 5;
        } else {
            // Set before the checks that follow, so codes 3, 6 and 7 still send the release; after
            // 1, 4 and 5 the press is dropped without one.
            release = true;
            // Looks again after the press, since its handlers may have changed what lies under the
            // point.
            engine::SceneObject* under = FirstUiHit(screenPosition);
            engine::SceneObject* receiver = engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(under);
            if (!under) {
                code = 6;
            } else if (receiver != pressed) {
                code = 7;
            } else if (receiver->GetComponent<InputListener>() != listener) {
                code = 3;
            }
        }
    }
    if (release) {
        info->currentPhase = TouchPhase::Ended;
        CheckForGraphicsClick(camera, *info);
    }
    // Each path that took a slot comes through here, so a failed click does not keep it occupied.
    dragList->RemoveTouch(*info);
    inputUsedForFrame += 1;
    return code;
}

void InputHandlerBase::checkInput_editor() {
    if (!dragList) return;
    if (!MainBase::ActiveCamera.Get()) {
        Log::WriteError(this, "Main.ActiveCamera null");
        return;
    }
    const glm::vec2 mouse(engine::Input::mousePosition());
    if (engine::Input::GetMouseButtonDown(0)) {
        ++touchCount;
        // If a synthetic click has used the frame, no touch is created, and the held and released
        // branches then find none to act on.
        if (inputUsedForFrame <= 0) {
            if (TouchInfo* info = dragList->SetNewTouch(nullptr, ObjectDragListBase::fingerIdMouse, glm::vec3(mouse, 0.0f),
                                                        currentClickPosWorld, GetTime())) {
                info->currentPhase = TouchPhase::Began;
                HandleBegan(*info);
            }
        }
        timeLastInput = engine::Time::time();
    } else if (engine::Input::GetMouseButton(0)) {
        ++touchCount;
        if (TouchInfo* info = dragList->FindWithId(ObjectDragListBase::fingerIdMouse)) {
            // Compared before currentPos is overwritten below; afterwards the two would be equal
            // and each frame would count as stationary.
            const bool still = glm::vec2(info->currentPos) == mouse;
            info->currentPhase = still ? TouchPhase::Stationary : TouchPhase::Moved;
            info->currentPos = glm::vec3(mouse, 0.0f);
            info->timeCurrent = GetTime();
            HandleMoved(*info);
        }
    } else if (engine::Input::GetMouseButtonUp(0)) {
        ++touchCount;
        if (TouchInfo* info = dragList->FindWithId(ObjectDragListBase::fingerIdMouse)) {
            info->currentPhase = TouchPhase::Ended;
            info->currentPos = glm::vec3(mouse, 0.0f);
            info->timeCurrent = GetTime();
            HandleRelease(*info);
        }
        timeLastInput = engine::Time::time();
        // Removed only after HandleRelease, which still works on the slot.
        dragList->RemoveTouch(ObjectDragListBase::fingerIdMouse);
    }
    const float scroll = engine::Input::mouseScrollDelta().y;
    // The wheel counts only with the cursor inside the window, edges included. The scroll is
    // handed on with its sign reversed.
    const bool inside = mouse.x >= 0 && mouse.y >= 0 && mouse.x <= static_cast<float>(engine::Screen::width()) &&
                        mouse.y <= static_cast<float>(engine::Screen::height());
    if (scroll != 0 && inside)
        if (Brivo::InputActions* actions = Brivo::InputActions::instance.Get()) actions->handleMouseScroll(-scroll);
}

}  // namespace Varnel::Input
