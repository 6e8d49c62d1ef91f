#pragma once
// A power-up timer of the HUD's column: the power-up's icon over a fill that empties over the
// power-up's time, then the item hides itself and is free again.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "framework/pool/PoolObject.h"

namespace engine {
class CanvasGroup;
class Image;
class Sprite;
}  // namespace engine

namespace Brivo {

class PropSkillItemMediator : public MorvanePool::PoolObject {
public:
    engine::Ref<engine::Image> ImgPropImage;
    engine::Ref<engine::CanvasGroup> PropCanvasGroup;
    engine::Ref<engine::Image> ImgPropBgImage;

    bool IsActive = false;
    std::int32_t propSkillId = 0;

    // Starts (or restarts from full) the timer of the "propSkill" row `id`. An id without a row logs
    // and leaves the item idle.
    void UpdatePropSkill(std::int32_t id);
    // Invisible at once; the countdown, if any, still runs and ends the timer.
    void Hide();
    // One step of the countdown, 1 (full) down to 0 (done).
    void SetCountdown(float value);

    void OnDestroy() override;

    // Parts the template did not wire are found by their names.
    void OnPoolObjectCreate() override;

    static void Register();

private:
    void StartCountdown(const engine::Sprite* icon, float seconds);

    engine::Tween _propSkillTweenAppear;
    engine::RoutineHandle iconLoad_;
    // Counts the starts, so an icon that arrives for an earlier start is dropped.
    std::uint64_t start_ = 0;
};

}  // namespace Brivo
