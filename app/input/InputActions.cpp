/*
 * Turns tracked touches into character controls during a run and into gestures elsewhere.
 * HandleTouch picks the branch from the game state. On Began each branch stores a handler in the
 * touch, and the menu branch calls through that handler, so a touch keeps the routine it began
 * with even if the menu state changes. In a run, IsSwipe gathers travel in the touch, the
 * character receives it, and SetCooldown clears it. In the menus, two touches are paired through
 * Flag_UsedOnGesture, and single drags turn the sphere or move the preview camera.
 */
#include "app/input/InputActions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/config/GameConstant.h"
#include "app/input/InputHandler.h"
#include "core/logging/Log.h"
#include "app/root/MainBase.h"
#include "app/resources/ResLoadBase.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "runner/MainCharacterController.h"
#include "scenes/menu/ModelPreviewSceneController.h"

namespace Brivo {

namespace {

using engine::TouchPhase;
using Varnel::Input::TouchInfoBase;
using GAMESTATE = Enums::GAMESTATE;

// Without a root or its statistics this reports DatabaseLoad, which has no touch routine, so
// touches that arrive too early are ignored.
GAMESTATE CurrentGameState() {
    const Varnel::MainBase* root = Varnel::MainBase::_instance.Get();
    return root && root->RuntimeStatisticsBaseValues ? root->RuntimeStatisticsBaseValues->GameState
                                                     : GAMESTATE::DatabaseLoad;
}

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

// Moves `value` towards 0 by at most `amount`, never past it.
float LeakTowardsZero(float value, float amount) {
    if (value > 0) return std::max(0.0f, value - amount);
    if (value < 0) return std::min(0.0f, value + amount);
    return 0;
}

// Vectors shorter than 1e-5 become exactly zero instead of being divided by almost nothing;
// RotateSphere tests for that zero.
glm::vec3 SafeNormalize(glm::vec3 v) {
    const float length = glm::length(v);
    return length < 1e-5f ? glm::vec3(0.0f) : v / length;
}

// Puts origin + along * direction into the plane equation and solves for `along`. From height 10
// looking straight down at y = 0, facing is -1 and along is 10. `point` is written only when the
// result is true.
bool RayHitsPlane(const engine::Ray& ray, const InputActions::Plane& plane, glm::vec3& point) {
    const float facing = glm::dot(ray.direction, plane.normal);
    // A ray parallel to the plane would divide by zero.
    if (std::fabs(facing) < 1e-6f) return false;
    const float along = -(glm::dot(ray.origin, plane.normal) + plane.distance) / facing;
    // A negative distance means the plane lies behind the ray's origin.
    if (along < 0) return false;
    point = ray.GetPoint(along);
    return true;
}

}  // namespace

GeneralConfigsAsset::SwipeSettings& InputActions::Settings() {
    if (Varnel::ResLoadBase* registry = Varnel::ResLoadBase::_instance.Get(); registry && registry->GeneralConfigs)
        return registry->GeneralConfigs->swipeSettings;
    // Static, so the returned reference stays valid; all callers share this one object, and a
    // change made through it persists.
    static GeneralConfigsAsset::SwipeSettings defaults;
    return defaults;
}

void InputActions::OnCreated() {
    // The stored touch handlers find this object through `instance`, so it has to be set before
    // touches arrive.
    instance = this;
    groundPlaneStraightUp = Plane{glm::vec3(0.0f, 1.0f, 0.0f), 0.0f};
}

void InputActions::HandleTouch(TouchInfo& info) {
    if (CurrentGameState() == GAMESTATE::Game)
        DetermineInGameAction(info, info.currentPhase);
    else
        DetermineInMenuAction(info, info.currentPhase);
}

void InputActions::DetermineInMenuAction(TouchInfo& info, TouchPhase phase) {
    void (InputActions::*routine)(TouchInfo&, TouchPhase) = nullptr;
    switch (CurrentGameState()) {
        case GAMESTATE::MissionArea: routine = &InputActions::handleClick_MissionArea; break;
        case GAMESTATE::ModelPreview: routine = &InputActions::handleClick_ModelPreview; break;
        case GAMESTATE::MainMenu: routine = &InputActions::handleClick_MainMenu; break;
        // States without a routine return before CallClickHandler, so a handler stored earlier is
        // not called for this phase either.
        default: return;
    }
    if (phase == TouchPhase::Began) {
        // Only the routine is captured, so the handler fits std::function's own storage and the
        // copy made for every phase allocates nothing.
        info.clickHandler = [routine](TouchInfo& touch, TouchPhase p) {
            // The object is looked up and null-checked at each call, so a handler kept in a touch
            // holds no pointer to it.
            if (InputActions* actions = instance.Get()) (actions->*routine)(touch, p);
        };
    }
    info.CallClickHandler(phase);
}

void InputActions::DetermineInGameAction(TouchInfo& info, TouchPhase phase) {
    if (phase == TouchPhase::Began) {
        // Built on the first touch of a run and then reused for later ones.
        if (!inGameHandler_) {
            inGameHandler_ = [](TouchInfo& touch, TouchPhase p) {
                if (InputActions* actions = instance.Get()) actions->DetermineInGameAction(touch, p);
            };
        }
        info.clickHandler = inGameHandler_;
    }
    LevelManager* level = LevelManager::Instance();
    MainCharacterController* character = level ? level->MainCharacterController.Get() : nullptr;
    if (!character) {
        const float now = engine::Time::realtimeSinceStartup();
        // Limits the log to one line in 10 seconds. Starting from 0, a miss at 8 s is silent, one
        // at 12 s is logged, and the next line can come only after 22 s.
        if (std::fabs(now - timePrintError) > 10) {
            timePrintError = now;
            Varnel::Log::WriteError(this, std::string("Main character null. Cannot handle touch ") + PhaseName(phase));
        }
        return;
    }
    const GeneralConfigsAsset::SwipeSettings& settings = Settings();
    // TimeCooldown is a point in time, not a duration. With ProcessHoldAfterSwipe off, a cooling
    // touch stops here; with it on, holds still get through and the `!cooling` tests below block
    // only swipes.
    const bool cooling = info.TimeCooldown > info.timeCurrent;
    if (cooling && !ProcessHoldAfterSwipe) return;

    auto swipe = [&](bool withCooldown) {
        // Copied first, because SetCooldown sets the accumulated travel back to zero. The type the
        // character returns selects the cooldown.
        const glm::vec2 travel = info.AccumulatedMovement;
        const ::Enums::SWIPETYPE type = character->HandleSwipeInput(travel.x, travel.y);
        if (withCooldown) SetCooldown(info, type);
    };

    switch (phase) {
        case TouchPhase::Began:
            character->HandleTapStart();
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (ProcessHolds) {
                // In this mode neither a swipe nor a hold is looked for until the confirm delay
                // has passed.
                if (!ProcessHoldAfterSwipe && !HoldConfirmDelayPassed(info)) return;
                if (info.CheckFlag(TouchInfo::Flag_FirstSwipeCheckDone)) {
                    if (!settings.SwipeCanInterruptHold) return;
                    if (!cooling && IsSwipe(info)) {
                        swipe(true);
                    } else if (ProcessHoldAfterSwipe && HoldConfirmDelayPassed(info) && character->HandleHold()) {
                        info.SetFlag(TouchInfo::Flag_InputHolding);
                    }
                    return;
                }
                // The first check after the delay chooses freely between swipe and hold. Later
                // phases take the branch above, where a swipe counts only if SwipeCanInterruptHold
                // is set.
                if (!ProcessHoldAfterSwipe) info.SetFlag(TouchInfo::Flag_FirstSwipeCheckDone);
            }
            // `cooling` is tested first because IsSwipe changes the touch: it adds this step's
            // travel, which is left out during a cooldown.
            if (!cooling && IsSwipe(info)) {
                swipe(true);
                // The hold delay starts again from the swipe.
                if (ProcessHoldAfterSwipe) info.timeBegan = info.timeCurrent;
                return;
            }
            // Tried only after the swipe test fails, so a finger that moves far enough swipes
            // rather than holds. The flag is set only if the character accepts the hold.
            if (ProcessHolds && (!ProcessHoldAfterSwipe || HoldConfirmDelayPassed(info)) && character->HandleHold())
                info.SetFlag(TouchInfo::Flag_InputHolding);
            return;
        case TouchPhase::Ended:
            // The last step can still complete a swipe. It sets no cooldown, since the touch ends
            // here.
            if (!cooling && IsSwipe(info)) {
                swipe(false);
                return;
            }
            // HandleTapEnd is sent only for a hold the character accepted, so a plain tap ends
            // without a call.
            if (ProcessHolds && info.CheckFlag(TouchInfo::Flag_InputHolding)) {
                info.ClearFlag(TouchInfo::Flag_InputHolding);
                character->HandleTapEnd();
            }
            return;
        case TouchPhase::Canceled:
            return;
    }
}

void InputActions::zoomCamera(float zoom) {
    if (CurrentGameState() != GAMESTATE::ModelPreview) return;
    if (ModelPreviewSceneController* preview = ModelPreviewSceneController::Instance.Get()) preview->Zoom(zoom);
}

bool InputActions::HoldConfirmDelayPassed(const TouchInfo& info) {
    // The limit itself counts: with a start at 5.0 and a delay of 0.25, this is true from 5.25 on.
    // A swipe may move timeBegan forward and so restart the wait.
    return info.timeCurrent >= info.timeBegan + Settings().HoldConfirmDelay;
}

// Adds the step from lastPos to currentPos to the touch's running total, so calling it twice for
// one update would count that step twice.
bool InputActions::IsSwipe(TouchInfo& info) {
    const GeneralConfigsAsset::SwipeSettings& settings = Settings();
    const InputHandler* input = InputHandler::instance.Get();
    // A missing handler gives 0 and so takes the pixel branch, which is why `input` can be used
    // below without another check.
    const float dots = input ? input->ScreenDotsPerCentimeter : 0;
    if (dots < 10) {
        // The density is not measured yet: a straight pixel distance has to do.
        return glm::length(glm::vec2(info.currentPos) - glm::vec2(info.startPos)) > settings.SwipeThreshold;
    }
    const float dt = info.timeCurrent - info.timeLast;
    glm::vec2 moved = glm::vec2(info.currentPos) - glm::vec2(info.lastPos);
    moved.x /= input->screenWidthMultiplier;
    moved.y /= input->screenHeightMultiplier;
    // Pixels become centimetres: 80 pixels at 40 dots per centimetre, with a multiplier of 1, make
    // 2 cm.
    moved /= dots;
    glm::vec2& total = info.AccumulatedMovement;
    // With dt near 0 the limit would also be near 0, and the slightest jitter backwards would wipe
    // the total.
    if (dt > 0.001f) {
        // A fast turn back starts the count again from the turning point.
        const float fast = 120 * dt;
        // At dt = 0.02 the limit is 2.4 cm: with 0.5 cm gathered to the right, a step of -3 clears
        // it, and the total becomes -3 instead of -2.5.
        for (int axis = 0; axis < 2; ++axis)
            if ((moved[axis] < -fast && total[axis] > 0) || (moved[axis] > fast && total[axis] < 0)) total[axis] = 0;
    }
    total += moved;
    const float threshold = settings.SwipeThresholdCentimeter;
    // Each axis is tested alone, so a diagonal has to reach the threshold in x or y. The total is
    // left as it is for the caller to hand on.
    if (std::fabs(total.x) >= threshold || std::fabs(total.y) >= threshold) return true;
    // The leak comes after the test, so a step is judged at full size. With 0.4 cm gathered, a
    // rate of 5 and dt = 0.02, 0.3 remains. For y, the sign selects the up or down rate.
    total.x = LeakTowardsZero(total.x, dt * settings.SwipeLeftRightCmPerSecondThreshold);
    total.y = LeakTowardsZero(
        total.y, dt * (total.y > 0 ? settings.SwipeUpCmPerSecondThreshold : settings.SwipeDownCmPerSecondThreshold));
    return false;
}

void InputActions::SetCooldown(TouchInfo& info, ::Enums::SWIPETYPE swipeType) {
    const GeneralConfigsAsset::SwipeSettings& settings = Settings();
    float cooldown = 0;
    switch (swipeType) {
        case ::Enums::SWIPETYPE::Left:
        case ::Enums::SWIPETYPE::Right: cooldown = settings.CooldownAfterSwipeLeftRight; break;
        case ::Enums::SWIPETYPE::Up: cooldown = settings.CooldownAfterSwipeUp; break;
        case ::Enums::SWIPETYPE::Down: cooldown = settings.CooldownAfterSwipeDown; break;
        // Other types get a cooldown of 0: the travel is still cleared, but the strict comparison
        // in DetermineInGameAction lets the next swipe start at once.
        default: break;
    }
    info.AccumulatedMovement = glm::vec2(0.0f);
    info.TimeCooldown = info.timeCurrent + cooldown;
}

glm::vec3 InputActions::getInputWorldPosition_perspective(const TouchInfo& info) {
    const engine::Camera* camera = Varnel::MainBase::ActiveCamera.Get();
    engine::RaycastHit hit;
    if (camera) {
        const engine::Ray ray = camera->ScreenPointToRay(glm::vec3(glm::vec2(info.currentPos), 0.0f));
        // Only the input layer is tested, up to 150 units away. The hit's height is dropped, so
        // the result lies on y = 0. A missing camera or a missed ray gives the origin, after an
        // error line.
        if (engine::Physics::Raycast(ray.origin, ray.direction, hit, 150, engine::LayerBit(GameConstant::layer_InputLayer)))
            return {hit.point.x, 0.0f, hit.point.z};
    }
    Varnel::Log::WriteError("raycast failed. Returning bogus position");
    return glm::vec3(0.0f);
}

std::vector<engine::RaycastHit> InputActions::SortObjectsByDistance(const engine::SceneObject* centerObject,
                                                                    std::span<const engine::RaycastHit> objectsArray) {
    std::vector<engine::RaycastHit> hits(objectsArray.begin(), objectsArray.end());
    // Without a centre there is nothing to measure from, so the copy keeps the input order.
    if (!centerObject) return hits;
    // Runs from the back and stops at the first match, so of hits 1 and 3 on `centerObject`, hit 3
    // is removed and hit 1 stays.
    for (std::size_t i = hits.size(); i-- > 0;) {
        const engine::Transform* t = hits[i].transform();
        if (t && t->gameObject() == centerObject) {
            hits.erase(hits.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    const glm::vec3 center = centerObject->transform()->position();
    // Distances run from the centre to the hit points, not to the objects' own positions. Hits at
    // equal distance keep their order.
    std::stable_sort(hits.begin(), hits.end(), [center](const engine::RaycastHit& a, const engine::RaycastHit& b) {
        return glm::length(a.point - center) < glm::length(b.point - center);
    });
    return hits;
}

void InputActions::DetectTwoFingers(TouchInfo& info) {
    InputHandler* input = InputHandler::instance.Get();
    if (!input || !input->dragList || input->dragList->NumTouchesTracked() < 2) return;
    for (TouchInfo& other : input->dragList->dragList) {
        // Skips this touch's own slot and slots that hold no finger.
        if (&other == &info || other.touchId == Varnel::Input::ObjectDragListBase::badFingerId) continue;
        if (other.currentPhase == TouchPhase::Ended || other.currentPhase == TouchPhase::Canceled) continue;
        other.SetFlag(TouchInfoBase::Flag_UsedOnGesture);
        info.SetFlag(TouchInfoBase::Flag_UsedOnGesture);
        // Both targets are dropped, so neither finger goes on dragging an object while the gesture
        // lasts.
        other.target.Reset();
        info.target.Reset();
        return;
    }
}

// The result points into the drag list's own slots, so use it at once rather than keeping it.
InputActions::TouchInfo* InputActions::OtherGestureTouch(const TouchInfo& info) const {
    InputHandler* input = InputHandler::instance.Get();
    if (!input || !input->dragList) return nullptr;
    for (TouchInfo& other : input->dragList->dragList)
        if (&other != &info && other.touchId != Varnel::Input::ObjectDragListBase::badFingerId &&
            other.CheckFlag(TouchInfoBase::Flag_UsedOnGesture))
            return &other;
    return nullptr;
}

// Turns the sphere so that the surface point under the last position follows the finger. With the
// centre at the origin, a drag from (0,0,1) to (1,0,0) gives 90 degrees about +y.
void InputActions::RotateSphere(TouchInfo& info) {
    engine::Transform* sphere = info.target.Get();
    const engine::Camera* camera = Varnel::MainBase::ActiveCamera.Get();
    if (!sphere || !camera) return;
    // The rays test only the sphere's own layer, so objects on other layers cannot block the drag.
    const engine::LayerMask mask = engine::LayerBit(sphere->gameObject()->layer());
    const engine::Ray now = camera->ScreenPointToRay(glm::vec3(glm::vec2(info.currentPos), 0.0f));
    const engine::Ray before = camera->ScreenPointToRay(glm::vec3(glm::vec2(info.lastPos), 0.0f));
    engine::RaycastHit hitNow, hitBefore;
    if (!engine::Physics::Raycast(now.origin, now.direction, hitNow, 1000, mask) ||
        !engine::Physics::Raycast(before.origin, before.direction, hitBefore, 1000, mask))
        return;
    const glm::vec3 c = hitNow.point;
    const glm::vec3 p = hitBefore.point;
    info.currentWorldPos = c;
    const glm::vec3 t = sphere->position();
    const glm::vec3 fromLast = t - p;
    const glm::vec3 fromNow = t - c;
    const float lengths = glm::length(fromLast) * glm::length(fromNow);
    // Rounding can push the cosine just past 1, where acos returns NaN; the clamp prevents that.
    const float angle =
        lengths < 1e-15f ? 0.0f : std::acos(std::clamp(glm::dot(fromLast, fromNow) / lengths, -1.0f, 1.0f));
    const glm::vec3 axis = SafeNormalize(glm::cross(SafeNormalize(c - p), SafeNormalize(t - c)));
    // No axis, no turn: a zero axis would make a quaternion that is not a rotation.
    if (axis == glm::vec3(0.0f) || angle == 0.0f) return;
    // Multiplying from the left applies the turn about a world axis, whatever rotation the sphere
    // already has.
    sphere->setRotation(glm::angleAxis(angle, axis) * sphere->rotation());
}

// Projects both finger positions onto the ground plane and passes on their difference in world
// units, so the same pixel distance counts for more when the camera is farther away. If either ray
// misses the plane, nothing moves.
void InputActions::PanPreview(TouchInfo& info) {
    const engine::Camera* camera = Varnel::MainBase::ActiveCamera.Get();
    if (!camera) return;
    glm::vec3 now, before;
    if (!RayHitsPlane(camera->ScreenPointToRay(glm::vec3(glm::vec2(info.currentPos), 0.0f)), groundPlaneStraightUp, now) ||
        !RayHitsPlane(camera->ScreenPointToRay(glm::vec3(glm::vec2(info.lastPos), 0.0f)), groundPlaneStraightUp, before))
        return;
    if (ModelPreviewSceneController* preview = ModelPreviewSceneController::Instance.Get()) preview->MoveCamera(now - before);
}

void InputActions::handleClick_MainMenu(TouchInfo& info, TouchPhase phase) {
    if (phase == TouchPhase::Began && !info.CheckFlag(TouchInfoBase::Flag_UsedOnGesture)) DetectTwoFingers(info);
    // Any finger that ends clears the gesture, even if it was not part of one.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        if (InputHandler* input = InputHandler::instance.Get()) input->clearGesture();
        return;
    }
    // Detection ran just above, so the second finger's Began can already call doPinchZoom; the
    // model preview waits for a later phase.
    if (info.CheckFlag(TouchInfoBase::Flag_UsedOnGesture)) {
        if (TouchInfo* other = OtherGestureTouch(info)) doPinchZoom(info, *other);
    }
}

void InputActions::handleClick_ModelPreview(TouchInfo& info, TouchPhase phase) {
    if (phase == TouchPhase::Began && !info.CheckFlag(TouchInfoBase::Flag_UsedOnGesture)) DetectTwoFingers(info);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        if (InputHandler* input = InputHandler::instance.Get()) input->clearGesture();
        return;
    }
    if (info.CheckFlag(TouchInfoBase::Flag_UsedOnGesture)) {
        if (phase != TouchPhase::Began)
            if (TouchInfo* other = OtherGestureTouch(info)) doPinchZoom(info, *other);
        // Returns even when no partner is found, so a finger marked for a gesture does not pan or
        // rotate.
        return;
    }
    if (phase != TouchPhase::Moved) return;
    const engine::Transform* target = info.target.Get();
    // The choice rests on the object's name: under any other name, or with no target, the drag
    // pans the camera.
    if (target && target->gameObject()->name() == "RotationSphere")
        RotateSphere(info);
    else
        PanPreview(info);
}

void InputActions::handleClick_MissionArea(TouchInfo& info, TouchPhase phase) {
    if (phase == TouchPhase::Began && !info.CheckFlag(TouchInfoBase::Flag_UsedOnGesture)) DetectTwoFingers(info);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        if (InputHandler* input = InputHandler::instance.Get()) input->clearGesture();
        return;
    }
    // There is no pinch in this state; pairing the fingers only keeps them from turning the
    // sphere.
    if (info.CheckFlag(TouchInfoBase::Flag_UsedOnGesture)) return;
    if (phase != TouchPhase::Moved) return;
    const engine::Transform* target = info.target.Get();
    if (target && target->gameObject()->name() == "RotationSphere") RotateSphere(info);
}

}  // namespace Brivo
