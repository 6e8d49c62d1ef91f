#pragma once
// The revive offer after a death, so far only its countdown: the digits 2, 1, 0 step every 0.8 s
// of game time and, with no answer, the run ends as the countdown runs out and the panel closes.
// The coin and video revives come with the meta game's panels. A closed panel never ends the run.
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

protected:
    void OnInitialize() override {}
    void AfterShow() override;
    void AfterHide() override;

private:
    void CountdownStep();

    std::int32_t _iconIndex = 2;
    std::shared_ptr<MorvaneUtils::WaitTimeActionInstance> _waitTime;
};

}  // namespace Brivo
