#pragma once
// The game's gestures. In a run: swipes (lane change, jump, slide) and holds (glide), handed to the
// player facade; a tap alone does nothing. In the menus: two-finger detection and pinch; in the model
// preview also pan, zoom and the rotation sphere.
//
// Swipes count finger travel in centimetres, from the screen density the input handler measured;
// each axis leaks back towards 0 at the tuned rate, so slow drifts never add up, and a turn back
// faster than 120 cm/s drops the travel made the other way.
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "core/enums/SWIPETYPE.h"
#include "app/input/mInputActionsBase.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "playerdata/tables/GeneralConfigsAsset.h"

namespace Brivo {

class InputActions : public Varnel::Input::mInputActionsBase {
public:
    using TouchInfo = Varnel::Input::TouchInfo;
    // The points p with dot(normal, p) + distance = 0.
    struct Plane {
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        float distance = 0;
    };

    static inline engine::Ref<InputActions> instance;

    bool ProcessHolds = false;
    bool ProcessHoldAfterSwipe = false;
    Plane groundPlaneStraightUp;
    float timePrintError = 0;

    void OnCreated() override;
    void HandleTouch(TouchInfo& info) override;
    void DetermineInMenuAction(TouchInfo& info, engine::TouchPhase phase) override;
    void DetermineInGameAction(TouchInfo& info, engine::TouchPhase phase) override;
    void zoomCamera(float zoom) override;

    static bool HoldConfirmDelayPassed(const TouchInfo& info);
    bool IsSwipe(TouchInfo& info);
    void SetCooldown(TouchInfo& info, ::Enums::SWIPETYPE swipeType);
    static glm::vec3 getInputWorldPosition_perspective(const TouchInfo& info);
    // The hits without the first one on `centerObject` itself, nearest to it first.
    static std::vector<engine::RaycastHit> SortObjectsByDistance(const engine::SceneObject* centerObject,
                                                                 std::span<const engine::RaycastHit> objectsArray);

    // The swipe tuning in use: the registry's runtime tuning, else the declared defaults.
    static GeneralConfigsAsset::SwipeSettings& Settings();

    void handleClick_MainMenu(TouchInfo& info, engine::TouchPhase phase);
    void handleClick_ModelPreview(TouchInfo& info, engine::TouchPhase phase);
    void handleClick_MissionArea(TouchInfo& info, engine::TouchPhase phase);

private:
    // Marks this touch and the first other live touch as one two-finger gesture.
    void DetectTwoFingers(TouchInfo& info);
    TouchInfo* OtherGestureTouch(const TouchInfo& info) const;
    void RotateSphere(TouchInfo& info);
    void PanPreview(TouchInfo& info);

    Varnel::Input::DClickHandler inGameHandler_;
};

}  // namespace Brivo
