/*
 * Turns the engine's touch list into UI events and gesture calls, once a frame. Update feeds each
 * reported touch to HandleTouch, which finds or claims its slot in dragList, stores the new phase
 * and position, and passes it to the began, moved or release handler. Those run
 * CheckForGraphicsClick first and then, depending on what was found, cast a physics ray or call
 * the gesture layer. Two members carry state between calls: currentClickPosWorld holds the last
 * ray's point, and inputUsedForFrame, lowered in LateUpdate, shuts out new touches. Awake has to
 * run first, because it creates the slots.
 */
#include "app/input/InputHandlerBase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/enums/InputID.h"
#include "core/logging/Log.h"
#include "app/root/MainBase.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "core/tools/Tools.h"
#include "app/input/DummyEventSystemBase.h"
#include "app/input/InputActions.h"
#include "scenes/input/InputListener.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/ExecuteEvents.h"

namespace Varnel::Input {

namespace {

using engine::TouchPhase;

// Answers DatabaseLoad while the root or its statistics do not exist yet, so LateUpdate can
// compare states without a null check.
Brivo::Enums::GAMESTATE CurrentGameState() {
    const MainBase* root = MainBase::_instance.Get();
    return root && root->RuntimeStatisticsBaseValues ? root->RuntimeStatisticsBaseValues->GameState
                                                     : Brivo::Enums::GAMESTATE::DatabaseLoad;
}

// May be null; every caller here checks before use.
mInputActionsBase* Actions() { return Brivo::InputActions::instance.Get(); }

const engine::Camera* ActiveCamera() { return MainBase::ActiveCamera.Get(); }

}  // namespace

InputHandlerBase::InputHandlerBase() {
    // NaN marks "no world point". It never equals itself, so V3nan has to be tested with an is-NaN
    // check, not with ==.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    V3nan = glm::vec3(nan, nan, nan);
    currentClickPosWorld = V3nan;
}

void InputHandlerBase::Awake() {
    dragList = std::make_unique<ObjectDragList>(2);
    const int enemy = engine::Layers::NameToLayer("Enemy");
    // Kept as a bit mask, not a layer index; an unknown layer name gives 0, which matches nothing.
    enemyLayer = enemy >= 0 ? static_cast<std::int32_t>(engine::LayerBit(enemy)) : 0;
}

void InputHandlerBase::Start() {
    timeLastInput = engine::Time::time();
    screenWidth = screenWidthFull = engine::Screen::width();
    screenHeight = screenHeightFull = engine::Screen::height();
    screenWidthMultiplier = screenHeightMultiplier = 1;
    // Dots per inch to dots per centimetre: 381 dpi gives 381 / 2.54 = 150.
    ScreenDotsPerCentimeter = engine::Screen::dpi() / 2.54f;
    // A screen that reports no density (or a silly one) still gets a usable swipe length.
    if (ScreenDotsPerCentimeter <= 10) ScreenDotsPerCentimeter = 150;
}

void InputHandlerBase::Update() { checkInput_touch(); }

void InputHandlerBase::LateUpdate() {
    // During a loading screen the counter is held, not lowered, so no new touch starts until
    // loading ends; only the time it has been held grows.
    if (inputUsedForFrame > 0 && CurrentGameState() == Brivo::Enums::GAMESTATE::LoadingScreen) {
        inputUsedForFrameStuck += MainBase::unscaledDeltaTimeMillis;
        if (inputUsedForFrameStuck >= 5000) {
            const MainBase* root = MainBase::_instance.Get();
            const std::string loading = root && root->menuIsLoading ? "True" : "False";
            Log::WriteError(this, loading + " gameState " + Brivo::Enums::ToString(CurrentGameState()));
            // The large negative start spaces out the error: the total has to climb through 605000
            // ms before it is logged again.
            inputUsedForFrameStuck = -600000;
        }
    } else if (inputUsedForFrame > 0) {
        // One step per frame: a counter raised to 2 still refuses new touches in the next frame
        // and lets them in on the one after.
        --inputUsedForFrame;
        inputUsedForFrameStuck = 0;
    }
    // checkInput_touch adds to this count instead of assigning it, so it has to start each frame
    // at zero.
    touchCount = 0;
}

void InputHandlerBase::checkInput_touch() {
    if (!dragList) return;
    touchCount += engine::Input::touchCount();
    if (touchCount == 0) {
        // With nothing on the screen, a slot still in use belongs to a touch whose end was never
        // reported.
        HandleVanishedTouches();
    } else {
        timeLastInput = engine::Time::time();
    }
    // One time stamp is shared by all touches of the frame.
    const float now = GetTime();
    // The engine's touches hold still for the whole frame.
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    for (std::size_t i = 0; i < touches.size(); ++i)
        HandleTouch(touches[i].phase, touches[i].position, touches[i].fingerId, now);
}

// Ends tracked touches that disappeared without an Ended or Canceled phase. Only the touch's own
// click handler is told.
void InputHandlerBase::HandleVanishedTouches() {
    // Zeroed up front because the loop resets every occupied slot directly, without RemoveTouch
    // and its count.
    dragList->numTouches = 0;
    for (TouchInfo& info : dragList->dragList) {
        if (info.touchId == ObjectDragListBase::badFingerId) continue;
        info.CallClickHandler(TouchPhase::Ended);
        // The whole record goes: a vanished touch must leave no cooldown, travel or flags to the
        // next touch that takes the slot.
        info.Reset();
    }
}

// Leaves lastPos and timeLast alone, so the phase handlers can still compare with the previous
// step; they copy the current values over when they finish.
void InputHandlerBase::UpdateTouchPhase(TouchInfo& info, TouchPhase phase, glm::vec2 position, float time) {
    info.SetFlag(TouchInfoBase::Flag_HandledThisFrame);
    info.currentPhase = phase;
    info.currentPos = glm::vec3(position, 0.0f);
    info.timeCurrent = time;
}

// Entry point for one touch event, real or simulated. A finger without a slot is ignored until its
// next Began, so a touch refused at its start stays refused for its whole life.
void InputHandlerBase::HandleTouch(TouchPhase phase, glm::vec2 position, std::int32_t fingerId, float time) {
    if (!dragList) return;
    switch (phase) {
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            TouchInfo* info = dragList->FindWithId(fingerId);
            if (!info) return;
            UpdateTouchPhase(*info, phase, position, time);
            const glm::vec2 step = glm::vec2(info->currentPos) - glm::vec2(info->lastPos);
            // The comparison is on squared length, so a step shorter than 0.00001 pixel counts as
            // standing still even when the engine reported Moved.
            if (step.x * step.x + step.y * step.y < 1e-10f) info->currentPhase = TouchPhase::Stationary;
            HandleMoved(*info);
            return;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            if (TouchInfo* info = dragList->FindWithId(fingerId)) {
                UpdateTouchPhase(*info, phase, position, time);
                // Has to come before RemoveTouch, which resets the record this call reads.
                HandleRelease(*info);
            }
            dragList->RemoveTouch(fingerId);
            return;
        }
        case TouchPhase::Began: {
            // Input already used this frame: the touch gets no slot, and its later phases find
            // none either.
            if (inputUsedForFrame > 0) return;
            // The world position starts as NaN until a ray hits something. With both slots taken
            // the result is null and the extra finger is dropped.
            TouchInfo* info = dragList->SetNewTouch(nullptr, fingerId, glm::vec3(position, 0.0f), V3nan, time);
            if (!info) return;
            info->SetFlag(TouchInfoBase::Flag_HandledThisFrame);
            // Set before HandleBegan, because CheckForGraphicsClick picks its branch by this
            // phase.
            info->currentPhase = TouchPhase::Began;
            HandleBegan(*info);
            return;
        }
    }
}

void InputHandlerBase::HandleBegan(TouchInfo& info) {
    const bool onUi = CheckForGraphicsClick(ActiveCamera(), info);
    // Remembered for the touch's life: HandleMoved goes by where the touch began, not by what is
    // under it now.
    info.SetFlag(TouchInfoBase::Flag_PressingGraphicsComponentBegan, onUi);
    if (!onUi) {
        // Fills the target and world position first, so the gesture layer sees what was hit.
        info.target = fireRay(info);
        if (mInputActionsBase* actions = Actions()) actions->HandleTouch(info);
    } else if (info.clickHandler) {
        info.CallClickHandler(info.currentPhase);
    }
    info.lastPos = info.currentPos;
    info.lastWorldPos = info.currentWorldPos;
}

// Keeps a touch with whoever got its start. The UI check runs for its drag and hover events; its
// result is not used here.
void InputHandlerBase::HandleMoved(TouchInfo& info) {
    CheckForGraphicsClick(ActiveCamera(), info);
    if (info.CheckFlag(TouchInfoBase::Flag_PressingGraphicsComponentBegan)) {
        // A touch that began on the UI never reaches the gesture layer while moving, even after
        // sliding off the element.
        info.CallClickHandler(info.currentPhase);
    } else if (!info.CallClickHandler(info.currentPhase)) {
        if (mInputActionsBase* actions = Actions()) actions->HandleTouch(info);
    }
    info.lastPos = info.currentPos;
    info.lastWorldPos = info.currentWorldPos;
    info.timeLast = info.timeCurrent;
}

// Unlike a move, a release goes by what is under the finger now. A touch that began on a button
// and lifts off the UI therefore takes the second branch.
void InputHandlerBase::HandleRelease(TouchInfo& info) {
    const bool onUi = CheckForGraphicsClick(ActiveCamera(), info);
    info.SetFlag(TouchInfoBase::Flag_PressingGraphicsComponentEnd, onUi);
    if (onUi) {
        // No ray is cast in this branch, so this is the point left by the most recent one,
        // possibly NaN.
        info.currentWorldPos = currentClickPosWorld;
        info.CallClickHandler(info.currentPhase);
    } else {
        info.targetUp = fireRay(info);
        info.currentWorldPos = currentClickPosWorld;
        // A cancelled touch off the UI ends like a lifted one.
        if (!info.CallClickHandler(TouchPhase::Ended)) {
            if (mInputActionsBase* actions = Actions()) actions->HandleTouch(info);
        }
    }
    // Dropped after its last call, so it cannot fire again for this touch.
    info.clickHandler = nullptr;
    info.lastPos = info.currentPos;
    info.lastWorldPos = info.currentWorldPos;
    info.timeLast = info.timeCurrent;
}

// Casts only when the gesture layer exists and agrees. Otherwise the shared click point becomes
// NaN, so no earlier hit is taken for this touch's.
engine::Transform* InputHandlerBase::fireRay(TouchInfo& info) {
    mInputActionsBase* actions = Actions();
    if (!actions || !actions->DoPhysicsRaycastsForInput(info)) {
        currentClickPosWorld = V3nan;
        return nullptr;
    }
    engine::Transform* hit = fireRayImpl(glm::vec2(info.currentPos), rayDist, layerMask);
    info.currentWorldPos = currentClickPosWorld;
    return hit;
}

// Returns what was hit and leaves the hit point in currentClickPosWorld. Copy that point right
// after the call, since the next ray overwrites it; a miss within dist stores NaN.
engine::Transform* InputHandlerBase::fireRayImpl(glm::vec2 inputPos, float dist, engine::LayerMask layer) {
    const engine::Camera* camera = ActiveCamera();
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(glm::vec3(inputPos, 0.0f));
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray.origin, ray.direction, hit, dist, layer)) {
        currentClickPosWorld = hit.point;
        return hit.transform();
    }
    currentClickPosWorld = V3nan;
    return nullptr;
}

// Casts into the canvas, then plays the event sequence for the touch's current phase on the front
// element. The record's phase and positions must be up to date before the call. A false result
// makes the callers treat the touch as off the UI.
bool InputHandlerBase::CheckForGraphicsClick(const engine::Camera* cam, TouchInfo& touchInfo) {
    DummyEventSystemBase* dummy = MainBase::DummyEventSystemInstance.Get();
    engine::EventSystem* system = engine::EventSystem::current();
    // Another event system being current means this code must not send UI events as well.
    if (!dummy || system != dummy) return false;
    mInputActionsBase* actions = Actions();
    if (actions && !actions->DoGraphicsRaycastsForInput(touchInfo)) return false;

    // A list shared through Tools, so every path after the cast clears it before returning.
    std::vector<engine::RaycastResult>& results = Tools::GraphicsRaycast_list;
    Tools::GraphicsRaycast(cam, glm::vec2(touchInfo.currentPos));
    engine::SceneObject* hit = results.empty() ? nullptr : results.front().gameObject.Get();
    // Made on first need and then kept on the record, because press, drag and hover state must
    // last from Began to Ended.
    if (!touchInfo.pointerEventData) touchInfo.pointerEventData = std::make_shared<engine::PointerEventData>(system);
    // The gesture layer can still turn the element down here, before any event is sent.
    if (actions && !actions->DoGraphicsRaycastsCheckBeforeInputPhaseCheck(touchInfo, hit)) {
        results.clear();
        return false;
    }

    using engine::ExecuteEvents;
    engine::PointerEventData& pointer = *touchInfo.pointerEventData;
    pointer.pointerId = touchInfo.touchId;
    DummyInputModuleBase* module = dummy->dummyInputModule.Get();
    const glm::vec2 position(touchInfo.currentPos);

    switch (touchInfo.currentPhase) {
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            pointer.position = position;
            pointer.delta = glm::vec2(touchInfo.lastPos) - position;
            if (module) module->pHandlePointerExitAndEnter(pointer, hit);
            if (engine::SceneObject* drag = pointer.pointerDrag.Get()) {
                // Dragging starts once the touch is farther from its start than the threshold.
                // With a threshold of 10, an offset of (6, 8) is exactly 10 and does not start it;
                // (7, 8) is about 10.6 and does.
                if (!pointer.dragging &&
                    glm::length(position - glm::vec2(touchInfo.startPos)) > static_cast<float>(system->pixelDragThreshold())) {
                    ExecuteEvents::Execute(drag, pointer, &engine::IBeginDragHandler::OnBeginDrag);
                    pointer.dragging = true;
                    // A drag handled by another object, such as a list around a button, takes the
                    // press away: the button gets its pointer-up and can no longer be clicked.
                    // When both are the same object the press is kept, and a release over it can
                    // still click.
                    if (engine::SceneObject* press = pointer.pointerPress(); press != drag) {
                        ExecuteEvents::Execute(press, pointer, &engine::IPointerUpHandler::OnPointerUp);
                        pointer.eligibleForClick = false;
                        pointer.setPointerPress(nullptr);
                        pointer.rawPointerPress = nullptr;
                    }
                }
                if (pointer.dragging) ExecuteEvents::Execute(drag, pointer, &engine::IDragHandler::OnDrag);
            }
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            pointer.position = position;
            engine::SceneObject* press = pointer.pointerPress();
            if (press) {
                touchInfo.targetUp = press->transform();
                ExecuteEvents::Execute(press, pointer, &engine::IPointerUpHandler::OnPointerUp);
            }
            // A click needs the handler under the release to be the pressed object itself; lifting
            // over another element gives none.
            engine::SceneObject* clickReceiver = ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(hit);
            // The press target may be gone after its pointer-up: read it again.
            press = pointer.pointerPress();
            if (press && clickReceiver == press && pointer.eligibleForClick) {
                ExecuteEvents::Execute(press, pointer, &engine::IPointerClickHandler::OnPointerClick);
            } else if (pointer.pointerDrag.Get() && pointer.dragging) {
                ExecuteEvents::ExecuteHierarchy(hit, pointer, &engine::IDropHandler::OnDrop);
            }
            pointer.eligibleForClick = false;
            pointer.setPointerPress(nullptr);
            pointer.rawPointerPress = nullptr;
            // The end of the drag is sent after the drop, and only if dragging really began;
            // pointerDrag and dragging are cleared after it because they are needed here.
            if (engine::SceneObject* drag = pointer.pointerDrag.Get(); drag && pointer.dragging)
                ExecuteEvents::Execute(drag, pointer, &engine::IEndDragHandler::OnEndDrag);
            pointer.pointerDrag = nullptr;
            pointer.dragging = false;
            // Entering nothing sends the exit for whatever was still hovered, since a lifted
            // finger hovers over nothing.
            if (module) module->pHandlePointerExitAndEnter(pointer, nullptr);
            pointer.pointerEnter = nullptr;
            pointer.Reset();
            break;
        }
        case TouchPhase::Began: {
            pointer.pointerCurrentRaycast = results.empty() ? engine::RaycastResult{} : results.front();
            if (hit) {
                pointer.eligibleForClick = true;
                pointer.pressPosition = pointer.position = position;
                pointer.delta = glm::vec2(0.0f);
                pointer.button = engine::InputButton::Left;
                pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
                engine::SceneObject* selectable = ExecuteEvents::GetEventHandler<engine::ISelectHandler>(hit);
                // Pressing anything outside the selected element's own handler deselects it.
                if (selectable != system->currentSelectedGameObject()) system->SetSelectedGameObject(nullptr, &pointer);
                if (hit != pointer.pointerEnter.Get() && module) module->pHandlePointerExitAndEnter(pointer, hit);
                // The event climbs from the hit object to the first parent that handles it, so the
                // press may belong to a parent of what was touched.
                engine::SceneObject* took = ExecuteEvents::ExecuteHierarchy(hit, pointer, &engine::IPointerDownHandler::OnPointerDown);
                if (took) {
                    pointer.setPointerPress(took);
                    touchInfo.target = took->transform();
                } else {
                    // Nothing took the pointer-down, so the click handler becomes the press
                    // target; without this an element that handles only clicks could not be
                    // clicked.
                    pointer.setPointerPress(ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(hit));
                }
                pointer.pointerClick = ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(hit);
                pointer.pointerDrag = ExecuteEvents::GetEventHandler<engine::IDragHandler>(hit);
                if (engine::SceneObject* drag = pointer.pointerDrag.Get())
                    ExecuteEvents::Execute(drag, pointer, &engine::IInitializePotentialDragHandler::OnInitializePotentialDrag);
                pointer.rawPointerPress = hit;
            }
            ObjectDragListBase& slots = *dragList;
            if (hit == slots.LastSelectedObject.Get()) {
                // Repeats are timed from the previous press of the same element. Presses at 10.0
                // and 10.2 s belong together; with the second at 10.4 s the stored count returns
                // to 0.
                if (touchInfo.timeCurrent - slots.TimeLastSelectObject < 0.3f) {
                    pointer.clickCount = ++slots.ClickCountLastSelectedObject;
                } else {
                    slots.ClickCountLastSelectedObject = 0;
                }
            } else {
                pointer.clickCount = 1;
                slots.ClickCountLastSelectedObject = 0;
            }
            slots.LastSelectedObject = hit;
            slots.TimeLastSelectObject = touchInfo.timeCurrent;
            break;
        }
    }
    // Read before the shared list is emptied.
    const bool any = !results.empty();
    results.clear();
    return any;
}

void InputHandlerBase::clearGesture() {
    if (!dragList) return;
    for (TouchInfo& info : dragList->dragList)
        if (info.touchId != ObjectDragListBase::badFingerId) info.ClearFlag(TouchInfoBase::Flag_UsedOnGesture);
}

void InputHandlerBase::IgnoreAllCurrentTouches() {
    if (!dragList) return;
    // An empty handler takes the place of the real one for the rest of the touch; HandleRelease or
    // the slot's reset removes it.
    for (TouchInfo& info : dragList->dragList)
        if (info.touchId != ObjectDragListBase::badFingerId) info.clickHandler = [](TouchInfo&, TouchPhase) {};
}

// Began and Ended come as a pair with the same finger id, so the slot is free again afterwards.
void InputHandlerBase::Warmup() {
    HandleTouch(TouchPhase::Began, glm::vec2(0.0f), 0, 0);
    HandleTouch(TouchPhase::Ended, glm::vec2(0.0f), 0, 0);
    fireRayImpl(glm::vec2(0.0f), rayDist, layerMask);
}

glm::vec2 InputHandlerBase::PixelsToCentimeters(glm::vec2 pixels) const {
    // Dividing by the multiplier first turns pixels of a reduced resolution back into full ones:
    // at multiplier 0.5 and 150 dots per centimetre, 75 pixels are 150 full pixels, or 1 cm.
    return {pixels.x / screenWidthMultiplier / ScreenDotsPerCentimeter,
            pixels.y / screenHeightMultiplier / ScreenDotsPerCentimeter};
}

void InputHandlerBase::SetScreenResolution(std::int32_t width, std::int32_t height) {
    engine::Screen::SetSize(width, height, engine::Screen::dpi());
    screenWidth = width;
    screenHeight = height;
    // Measured against the size taken in Start: 540 on a screen 1080 wide gives 0.5. An unknown
    // full size leaves the scale at 1.
    screenWidthMultiplier = screenWidthFull != 0 ? static_cast<float>(width) / static_cast<float>(screenWidthFull) : 1;
    screenHeightMultiplier = screenHeightFull != 0 ? static_cast<float>(height) / static_cast<float>(screenHeightFull) : 1;
    // Keeps new touches out until LateUpdate lowers the counter again.
    inputUsedForFrame += 1;
}

glm::vec3 InputHandlerBase::getCanvasPosition(glm::vec2 pressedPosition) const {
    // Maps the screen to -0.5..0.5 with the centre at 0: at width 1000, x 750 gives 0.25, and x
    // 1200 is clamped to 0.5. A width or height of zero is replaced by 1 to avoid dividing by it.
    const float w = screenWidth != 0 ? static_cast<float>(screenWidth) : 1;
    const float h = screenHeight != 0 ? static_cast<float>(screenHeight) : 1;
    return {std::clamp(pressedPosition.x / w - 0.5f, -0.5f, 0.5f), std::clamp(pressedPosition.y / h - 0.5f, -0.5f, 0.5f),
            0.0f};
}

float InputHandlerBase::GetTime() { return engine::Time::realtimeSinceStartup(); }

}  // namespace Varnel::Input
