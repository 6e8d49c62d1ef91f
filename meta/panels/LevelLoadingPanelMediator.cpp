/*
 * Drives the loading bar with chained tweens. Showing the panel empties the bar and publishes a
 * first LevelLoadingProcess, which comes back through the panel's own subscription to
 * SetBarProcess; later messages enter the same way. SetBarProcess stores target and time and calls
 * Step, and a finished tween calls Step again until the gap is small. The bar's width is the
 * record of progress, so a new target can arrive in mid-move.
 */
#include "meta/panels/LevelLoadingPanelMediator.h"

#include <string>

#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteInfo.h"
#include "framework/event/EventKit.h"
#include "framework/event/EventProxy.h"
#include "framework/tables/TableHelper.h"
#include "framework/tables/TableMap.h"
#include "core/messages/StandAloneMessages.h"
#include "playerdata/data/DataHandler.h"
#include "ui/UIManger.h"

namespace Brivo {

namespace Tables = Morvane::Excel2Json::Export;

namespace {

// At or below this gap between target and the next step the bar stops approaching.
constexpr float kSettleGap = 0.005f;

engine::RectTransform* FillRect(const MorvaneUIExport::LevelingPanel* ui) {
    engine::Image* fill = ui ? ui->fill.Get() : nullptr;
    return fill ? fill->rectTransform() : nullptr;
}

// Both parameters are taken by value because the coroutine outlives the call. The image is looked
// up after the wait, since it may be gone by then.
engine::Routine LoadBanner(engine::Ref<engine::Image> icon, std::string name) {
    auto task = SpriteRuntimeLoadHandler::GetSprite(name, SpriteGroupEnum::Map_Banner);
    std::shared_ptr<engine::Sprite> sprite = co_await task;
    engine::Image* image = icon.Get();
    if (!sprite || !image) co_return;
    const std::shared_ptr<engine::Texture2D>& texture = sprite->texture();
    if (texture) image->setSprite(engine::SpriteInfo::FromKey(texture->key()));
}

}  // namespace

MorvaneEvent::ProxyArray LevelLoadingPanelMediator::EventProxies() {
    return {MorvaneEvent::MakeProxy<LevelLoadingProcess>(
                [this](const LevelLoadingProcess& m) { SetBarProcess(m.targetProcess, m.duration); }),
            MorvaneEvent::MakeProxy<GameStartMessage>([this](const GameStartMessage&) {
                // A panel that already closed itself on reaching 1 is no longer visible, and the
                // run's start then leaves it alone.
                if (IsVisible) MorvaneUI::UIManger::ClosePanel<LevelLoadingPanelMediator>();
            })};
}

void LevelLoadingPanelMediator::OnInitialize() { ViewObject()->CreateView(_ui); }

void LevelLoadingPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    // Listening must be on before the publish below, or the panel would miss its own first target.
    EnableAllEvent();
    // The old tween has to stop before the width is reset, because the next Step takes that width
    // as its starting point.
    fillTween.Kill();
    if (engine::Image* fill = _ui->fill.Get()) fill->setFillAmount(0);
    if (engine::RectTransform* rect = FillRect(_ui.get())) rect->setSizeDelta({0, rect->sizeDelta().y});
    // From 0 toward 0.2 the bar goes to 0.1, 0.15, 0.175, 0.1875 and 0.19375, the first move
    // taking 0.05 and each later one half as long. It rests there, as the next half step would
    // leave a gap of 0.003125.
    MorvaneEvent::EventKit::Publish(LevelLoadingProcess{0.2f, 0.1f});
    ShowSelectedLevel();
}

void LevelLoadingPanelMediator::AfterHide() {
    UIPanel::AfterHide();
    // A tween finishing after the hide would call Step and start the next one.
    fillTween.Kill();
}

void LevelLoadingPanelMediator::ShowSelectedLevel() {
    const DataHandler* data = DataHandler::instance.Get();
    if (!data || !data->userData) {
        engine::Log::Warning("LevelLoadingPanel: no player data, the level is not shown");
        return;
    }
    const std::int32_t mapId = data->SelectedMissionIndex();
    const auto& maps = Tables::TableHelper::AllTables().map;
    if (!maps.Has("id", mapId)) {
        engine::Log::Error("LevelLoadingPanel: no map row " + std::to_string(mapId));
        return;
    }
    const Tables::TableMap& row = maps("id", mapId);
    if (engine::Text* name = _ui->MapNameText.Get()) name->setText(row.TaskName);
    engine::RoutineScheduler::Shared().Start(LoadBanner(_ui->MapIcon, row.Icon), this);
}

// Step writes sizeDelta and this reads rect().width, so the fraction holds while the two agree:
// 470 units read as 0.5. Without a fill it is 0.
float LevelLoadingPanelMediator::CurrentProcess() const {
    const engine::RectTransform* rect = FillRect(_ui.get());
    return rect ? rect->rect().width / maxWidth : 0.0f;
}

void LevelLoadingPanelMediator::SetBarProcess(float target, float d) {
    fillTween.Kill();
    fillTween = {};
    targetProcess = target;
    duration = d;
    Step();
}

void LevelLoadingPanelMediator::Step() {
    const float cur = CurrentProcess();
    curTargetProcess = (targetProcess + cur) / 2;
    duration = duration / 2;
    fillTween.Kill();
    // A target at or below the current fraction gives a zero or negative gap and settles at once,
    // so a lower target does not pull the bar back.
    if (targetProcess - curTargetProcess <= kSettleGap) {
        if (targetProcess == 1.0f) MorvaneUI::UIManger::ClosePanel<LevelLoadingPanelMediator>();
        return;
    }
    engine::RectTransform* rect = FillRect(_ui.get());
    if (!rect) return;
    // The callbacks hold references that are tested on use, as the node or the panel may be
    // destroyed while the tween runs.
    engine::Ref<engine::RectTransform> fill = rect;
    engine::Ref<LevelLoadingPanelMediator> self = this;
    fillTween = engine::Tweens::To<glm::vec2>([fill] { return fill ? fill->sizeDelta() : glm::vec2(0.0f); },
                                              [fill](glm::vec2 size) {
                                                  if (fill) fill->setSizeDelta(size);
                                              },
                                              {curTargetProcess * maxWidth, rect->sizeDelta().y}, duration, rect)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([self] {
                        if (LevelLoadingPanelMediator* panel = self.Get()) panel->Step();
                    });
}

}  // namespace Brivo
