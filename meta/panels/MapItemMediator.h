#pragma once
// One level card of the map panel: the level's name, task, task icons, saved result and stars, and
// a chosen or not-chosen frame. A click marks the card chosen and tells the map panel
// (UIMessage::OnMapItemClick). On a showing of the map the card flies in from below to its seat
// point: invisible until its delay is over, then moved there in TWEEN_APPEAR_DURATION, turning
// opaque in one step during the move (never half transparent).
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "framework/timer/TimerManager.h"
#include "ui/UIComponent.h"

namespace engine {
class Transform;
}

namespace MorvaneUIExport {
class MapItem;
}

namespace Brivo {

class MapItemMediator : public MorvaneUI::UIComponent {
public:
    static constexpr float TWEEN_APPEAR_DURATION = 0.15f;

    MapItemMediator();
    ~MapItemMediator() override;

    // Starts the card's refresh for level mapId; the icons follow when their sprites have loaded.
    void UpdateUI(int mapId);
    // Refreshes the card and its frame; with isPlayAni also starts the fly-in from `from` (world
    // position) to seatPoint after `delay` seconds of scaled time, restarting one still pending.
    void Appear(glm::vec3 from, engine::Transform* seatPoint, float delay, int mapId, bool isPlayAni, bool isSelect);
    void UpdateState(bool isSelect);
    void TweenAppear();

    engine::Transform* SeatPoint() const { return seatPoint_.Get(); }
    void SetSeatPoint(engine::Transform* seatPoint);

    // The level shown, -1 before the first refresh.
    int mapId = -1;

    // The view, built on initialisation; null before (or for a template short of nodes).
    MorvaneUIExport::MapItem* View() const { return _ui.get(); }
    // Whether a fly-in is scheduled and not yet started.
    bool AppearPending() const;
    // Whether the fly-in's move is running.
    bool AppearMoving() const { return _tweenAppear.IsActive(); }

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    std::unique_ptr<MorvaneUIExport::MapItem> _ui;
    MorvaneUtils::TimerManager::ActionHandle _delayAppear;
    engine::Tween _tweenAppear;
    engine::Tween _tweenAlpha;
    engine::Ref<engine::Transform> seatPoint_;
    // The running refresh; a newer refresh replaces it, so a late icon never lands on another level.
    engine::RoutineHandle refresh_;
};

}  // namespace Brivo
