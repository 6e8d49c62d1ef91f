#pragma once
// The level intro: a box with the level's task name, its explanation and the starting progress
// "0/" + the task's end value slides in from StartPos to EndPos, stays until 4 s after the open,
// slides back and the panel closes itself, 5.5 s after the open. Closing it earlier cancels the
// slide-out and the self-close.
//
// The level comes from the open data; an open without it (or with data of another kind) shows the
// player data's selected level, the one the run's set-up passes, so the box is never empty.
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/tween/Tween.h"
#include "meta/views/GameOpenExplainPanel.h"
#include "ui/UIPanel.h"

namespace MorvaneUtils {
class WaitTimeActionInstance;
}

namespace Brivo {

class GameOpenExplainPanelMediator : public MorvaneUI::UIPanel {
public:
    struct OpenData {
        std::int32_t MapId = 0;
    };

    static constexpr float TWEEN_APPEAR_DURATION = 1.5f;
    static constexpr float WAIT_TIME = 4.0f;

    void OnBtnClick(engine::Button* btn) override;

    const MorvaneUIExport::GameOpenExplainPanel* View() const { return _ui.get(); }
    // The level shown since the last open.
    const OpenData& Data() const { return _data; }

    // Opens the intro of a level (the run's set-up does at a teleport start); logs when it cannot.
    static void OpenForLevel(std::int32_t mapId);

protected:
    void OnInitialize() override;
    void BeforeShow() override;
    void AfterHide() override;

private:
    void TweenAppear(glm::vec3 target, std::function<void()> endAction);
    void UpdateUI();

    std::unique_ptr<MorvaneUIExport::GameOpenExplainPanel> _ui;
    OpenData _data;
    engine::Tween _tweenAppear;
    std::shared_ptr<MorvaneUtils::WaitTimeActionInstance> _waitTime;
};

}  // namespace Brivo
