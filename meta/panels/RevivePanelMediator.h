#pragma once
// The revive offer after a death, so far a stand-in: the countdown digits 2, 1, 0 step every 0.8 s
// of game time and, with no answer, the run ends as the countdown runs out and the panel closes.
// A press on the panel is its video choice: a rewarded video whose one success revives the
// character and closes the panel. A reward that arrives after the offer has closed (countdown run
// out, or revived already) revives nothing. The coin revive comes with the meta game's panels. A
// closed panel never ends the run.
#include <cstdint>
#include <memory>

#include "ui/UIPanel.h"

namespace MorvaneUtils {
class WaitTimeActionInstance;
}

namespace Brivo {

class RevivePanelMediator : public MorvaneUI::UIPanel {
public:
    // Each digit's scale tween; a step waits this plus 0.3 s.
    static constexpr float kDigitDuration = 0.5f;
    static constexpr float kStepWait = kDigitDuration + 0.3f;

    // The countdown digit shown next; -1 once the countdown has run out.
    std::int32_t IconIndex() const { return _iconIndex; }

    // The video choice: shows a rewarded video for the revive placement.
    void OnClickVideoRevive();

protected:
    void OnInitialize() override;
    void AfterShow() override;
    void AfterHide() override;

private:
    void CountdownStep();
    // Continues the run and closes the panel, when the offer `offer` is still open.
    void ReviveByVideo(std::uint64_t offer);

    std::int32_t _iconIndex = 2;
    std::shared_ptr<MorvaneUtils::WaitTimeActionInstance> _waitTime;
    // Counts the panel's openings, so an answer knows whether its offer is the one still open.
    std::uint64_t offer_ = 0;
};

}  // namespace Brivo
