/*
 * Shows a level's task in a box that slides in, waits and slides out again. BeforeShow settles
 * which level to show, puts the box at its start, begins the slide-in, schedules the slide-out and
 * fills the texts from the map table. The slide-out's completion closes the panel, which leads to
 * AfterHide. Both slides share one tween handle and the wait has its own, so a new opening or an
 * early close can cancel whatever is still pending.
 */
#include "meta/panels/GameOpenExplainPanelMediator.h"

#include <exception>
#include <string>

#include "scenes/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/tables/TableHelper.h"
#include "framework/tables/TableMap.h"
#include "framework/tables/TableTaskType.h"
#include "framework/timer/TimerManager.h"
#include "framework/timer/WaitTimeActionInstance.h"
#include "meta/ui/UIPanelType.h"
#include "playerdata/data/DataHandler.h"
#include "ui/UIManagerExtensions.h"
#include "ui/UIManger.h"

namespace Brivo {

namespace Tables = Morvane::Excel2Json::Export;

namespace {

constexpr int kGoldCupTaskType = 2;

glm::vec3 WorldPositionOf(const engine::RectTransform* rect) {
    // A missing marker node reads as the world origin.
    return rect ? rect->transform()->position() : glm::vec3(0.0f);
}

// The open data as given, else the selected level.
GameOpenExplainPanelMediator::OpenData DataFrom(const std::any& open) {
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing, so both cases fall through to the selected level.
    if (const auto* given = std::any_cast<GameOpenExplainPanelMediator::OpenData>(&open)) return *given;
    if (open.has_value()) engine::Log::Warning("GameOpenExplainPanel: open data of another kind, showing the selected level");
    const DataHandler* data = DataHandler::instance.Get();
    if (!data || !data->userData) {
        engine::Log::Warning("GameOpenExplainPanel: no open data and no player data, showing level 0");
        return {};
    }
    return {data->SelectedMissionIndex()};
}

}  // namespace

// Without a UI manager it returns quietly. An exception from the opening is logged and stops here,
// so the caller's set-up goes on.
void GameOpenExplainPanelMediator::OpenForLevel(std::int32_t mapId) {
    if (!MorvaneUI::UIManger::HasInstance()) return;
    try {
        UIManagerExtensions::OpenPanel<GameOpenExplainPanelMediator>(UIPanelType::GameOpenExplainPanel, OpenData{mapId});
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("level intro not opened: ") + e.what());
    }
}

void GameOpenExplainPanelMediator::OnInitialize() { ViewObject()->CreateView(_ui); }

void GameOpenExplainPanelMediator::OnBtnClick(engine::Button* btn) {
    UIPanel::OnBtnClick(btn);
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) audio->playEffectClip(AudioEffectClips::Click, false);
}

void GameOpenExplainPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    // Set before UpdateUI, which looks up the map row by this id.
    _data = DataFrom(DataOpen);
    // A panel made this frame has its rects laid out only before drawing; the slide reads world
    // positions now, so its rects are brought in line first.
    if (engine::RectTransform* root = gameObject()->GetComponent<engine::RectTransform>())
        root->setAnchoredPosition(root->anchoredPosition());
    engine::RectTransform* box = _ui->Explain.Get();
    // The tween starts from wherever the box is, so the box goes back to the start first; an
    // earlier slide may have left it elsewhere.
    if (box) box->transform()->setPosition(WorldPositionOf(_ui->StartPos.Get()));
    TweenAppear(WorldPositionOf(_ui->EndPos.Get()), nullptr);
    // Cancels a wait left from an earlier opening, which would otherwise slide the box out too
    // soon for this one.
    if (_waitTime) _waitTime->ClearAction();
    engine::Ref<GameOpenExplainPanelMediator> self = this;
    _waitTime = MorvaneUtils::TimerManager::Instance()->WaitUpdateTimeToDo(WAIT_TIME, [self] {
        GameOpenExplainPanelMediator* panel = self.Get();
        if (!panel) return;
        // The start marker is read again when the wait ends, so the box goes to where the marker
        // is by then.
        panel->TweenAppear(WorldPositionOf(panel->_ui->StartPos.Get()),
                           [] { MorvaneUI::UIManger::ClosePanel<GameOpenExplainPanelMediator>(); });
    });
    UpdateUI();
}

void GameOpenExplainPanelMediator::AfterHide() {
    UIPanel::AfterHide();
    // Both the wait and the tween lead to a close by panel type, so one left running could close a
    // later opening of this panel.
    if (_waitTime) _waitTime->ClearAction();
    _waitTime.reset();
    _tweenAppear.Kill();
}

void GameOpenExplainPanelMediator::TweenAppear(glm::vec3 target, std::function<void()> endAction) {
    // The slides share this handle; killing the old one keeps two tweens from pulling the box to
    // different targets.
    _tweenAppear.Kill();
    engine::RectTransform* box = _ui->Explain.Get();
    if (!box) return;
    _tweenAppear = engine::Tweens::Position(box->transform(), target, TWEEN_APPEAR_DURATION).SetEase(engine::Ease::OutCirc);
    // The slide-in passes nullptr, which makes an empty function, so nothing is attached for its
    // end.
    if (endAction) _tweenAppear.OnComplete(std::move(endAction));
}

void GameOpenExplainPanelMediator::UpdateUI() {
    const auto& maps = Tables::TableHelper::AllTables().map;
    // Checked before the lookup below; an unknown id is logged and the box keeps the texts it had.
    if (!maps.Has("id", _data.MapId)) {
        engine::Log::Error("GameOpenExplainPanel: no map row " + std::to_string(_data.MapId));
        return;
    }
    const Tables::TableMap& row = maps("id", _data.MapId);
    if (engine::Text* title = _ui->TxtTitle.Get()) title->setText(row.TaskName);
    if (engine::Text* content = _ui->TxtContent.Get()) content->setText(row.TaskExplain);
    const Tables::TableTaskType* type = row.__TaskType();
    // A row without a task type counts as not a cup task and shows the other group.
    const bool cups = type && type->Id == kGoldCupTaskType;
    if (engine::SceneObject* cup = _ui->GoldCup.Get()) cup->SetActive(cups);
    if (engine::SceneObject* other = _ui->Other.Get()) other->SetActive(!cups);
    // Arg3 is joined as text, so an end value of "10" reads "0/10". Both labels get it, though
    // only one of the two groups is active.
    const std::string progress = "0/" + row.Task.Arg3;
    if (engine::Text* t = _ui->TxtGoldCupTarget.Get()) t->setText(progress);
    if (engine::Text* t = _ui->TxtOtherTarget.Get()) t->setText(progress);
    // The box must fit the new texts before it is seen.
    if (engine::RectTransform* box = _ui->Explain.Get())
        for (engine::ContentSizeFitter* fitter : box->gameObject()->GetComponentsInChildren<engine::ContentSizeFitter>(true))
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(fitter->rectTransform());
}

}  // namespace Brivo
