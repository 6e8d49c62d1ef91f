#pragma once
// The revive offer after a death in a mission run. The countdown digits 2, 1, 0 step every 0.8 s of
// game time; with no answer the run ends as the countdown runs out and the panel closes. The player
// revives by spending two revive coins of the meta archive or by watching a rewarded video. The
// countdown goes on while a video plays: a reward that arrives after the offer has closed
// (countdown run out, or revived already) revives nothing. A closed panel never ends the run.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"
#include "ui/UIPanel.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

namespace MorvaneUtils {
class WaitTimeActionInstance;
}

namespace MorvaneUIExport {
class RevivePanel;
}

namespace Brivo {

class RevivePanelMediator : public MorvaneUI::UIPanel {
public:
    RevivePanelMediator();
    ~RevivePanelMediator() override;

    // Each digit's scale tween; a step waits this plus 0.3 s.
    static constexpr float kDigitDuration = 0.5f;
    static constexpr float kStepWait = kDigitDuration + 0.3f;
    // Revive coins one coin revive costs.
    static constexpr std::int32_t kReviveCoinCost = 2;
    // The count digits' sprites are named "<digit>_".
    static constexpr const char* kDigitSpriteFormat = "{0}_";

    // The countdown digit shown next; -1 once the countdown has run out.
    std::int32_t IconIndex() const { return _iconIndex; }
    // The view, built on initialisation; null before.
    MorvaneUIExport::RevivePanel* View() const { return _ui.get(); }

    // BtnContinueButtonScale revives with coins, BtnReliveButtonScale with a video.
    void OnBtnClick(engine::Button* btn) override;

protected:
    void OnInitialize() override;
    void BeforeShow() override;
    void AfterShow() override;
    void AfterHide() override;

private:
    void CountdownStep();
    // Shows the digit that arrived for `offer` and schedules the next step.
    void ShowDigit(std::uint64_t offer, const std::shared_ptr<engine::Sprite>& sprite);
    void ReviveByCoins();
    void ReviveByVideo();
    // The one success of the video shown for `offer`: revives only while that offer is open.
    void OnVideoRewarded(std::uint64_t offer);
    // Continues the run and closes the panel.
    void ContinueRun();
    void EndRun();

    std::unique_ptr<MorvaneUIExport::RevivePanel> _ui;
    std::int32_t _iconIndex = 2;
    float _duration = kDigitDuration;
    glm::vec3 _imgCountScale{1.3f, 1.3f, 1.0f};
    glm::vec3 _imgCircleScale{2.4f, 2.4f, 1.0f};
    engine::Tween _tweenCoreCount;
    engine::Tween _tweenCoreCircle;
    std::shared_ptr<MorvaneUtils::WaitTimeActionInstance> _waitTime;
    // Counts the panel's openings and closings, so an answer knows whether its offer is still open.
    std::uint64_t offer_ = 0;
};

}  // namespace Brivo
