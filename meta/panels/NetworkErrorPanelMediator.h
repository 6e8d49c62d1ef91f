#pragma once
// Tells the player the connection failed and offers a retry. Retrying without Wi-Fi opens the
// system's Wi-Fi settings and holds the retry button; when the app regains focus the connection is
// checked again after one second of game time (a newer focus replaces a pending check) and, when
// it is back, the close button replaces the retry. The opener always passes an OpenData record.
#include <functional>
#include <memory>

#include "framework/timer/TimerManager.h"
#include "ui/UIPanel.h"

namespace engine {
class Button;
}

namespace MorvaneUIExport {
class NetworkErrorPanel;
}

namespace Brivo {

class NetworkErrorPanelMediator : public MorvaneUI::UIPanel {
public:
    struct OpenData {
        // Kept at show; the panel never calls it (openers learn of the close from OnCloseDone).
        std::function<void()> OnClickClose;
        // Called once after each close.
        std::function<void()> OnCloseDone;
    };

    static constexpr float kCheckDelaySeconds = 1.0f;

    NetworkErrorPanelMediator();
    ~NetworkErrorPanelMediator() override;

    MorvaneUIExport::NetworkErrorPanel* View() const { return _ui.get(); }
    // A connection check is waiting to run.
    bool HasPendingCheck() const;

    void OnBtnClick(engine::Button* btn) override;
    void LoadStaticLocalizeInfo() override;
    void OnApplicationFocus(bool focused) override;
    // true: the failed state with the retry button; false: the restored state with the close one.
    void ShowConnectionFailOrSucceed(bool fail);

protected:
    void OnInitialize() override;
    void BeforeShow() override;
    void AfterHide() override;

private:
    void SetRetryUsable(bool usable);
    static void Cancel(MorvaneUtils::TimerManager::ActionHandle& handle);

    std::unique_ptr<MorvaneUIExport::NetworkErrorPanel> _ui;
    MorvaneUtils::TimerManager::ActionHandle _delay;
    // Never scheduled; cancelled on hide like the check.
    MorvaneUtils::TimerManager::ActionHandle _delayClose;
    std::function<void()> _onClickClose;
    std::function<void()> _onCloseDone;
};

}  // namespace Brivo
