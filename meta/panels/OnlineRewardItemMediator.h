#pragma once
// One card of the online reward panel: claimable once for free when today's online time reaches
// the row's time, once more after a rewarded video, then no more until the daily reset. Until the
// time is reached a countdown refreshes every second of game time; once it ran out it stays so.
#include <memory>
#include <string>

#include "framework/tables/TableOnlineReward.h"
#include "ui/UIComponent.h"

namespace MorvaneUIExport {
class OnlineRewardItem;
}

namespace Brivo {

class OnlineRewardItemMediator : public MorvaneUI::UIComponent {
public:
    enum class ReceiveType : int { Free = 0, Video = 1, Unable = 2 };

    static constexpr const char* kCountdownPrefix = "ONLINE IN <color=#FBEA2D>";
    static constexpr const char* kCountdownSuffix = "</color>";

    OnlineRewardItemMediator();
    ~OnlineRewardItemMediator() override;

    // Keeps a copy of the row, loads the icon and writes the amount; the buttons are drawn by the
    // panel's refresh at show.
    void Init(const Morvane::Excel2Json::Export::TableOnlineReward& row, int index);
    void UpdateReceiveType();
    void RefreshUI();
    void RefreshTxtCountdown();
    // Pays the row's reward and counts the claim (saved); an unknown reward type pays and counts
    // nothing.
    void ReceiveReward();
    void OnBtnClaim();
    void OnBtnVideoClaim();

    // The countdown text for `remainingSeconds` (minutes and seconds; whole hours are dropped).
    static std::string CountdownText(int remainingSeconds);

    ReceiveType GetReceiveType() const { return _receiveType; }
    bool IsTimeOver() const { return _isTimeOver; }
    int ItemIndex() const { return _itemIndex; }
    const Morvane::Excel2Json::Export::TableOnlineReward& Row() const { return _tableOnlineReward; }
    MorvaneUIExport::OnlineRewardItem* View() const { return _ui.get(); }

    MorvaneEvent::ProxyArray EventProxies() override;
    void Update() override;

protected:
    void OnInitialize() override;

private:
    std::unique_ptr<MorvaneUIExport::OnlineRewardItem> _ui;
    Morvane::Excel2Json::Export::TableOnlineReward _tableOnlineReward;
    int _itemIndex = 0;
    float _time = 0.0f;
    ReceiveType _receiveType = ReceiveType::Free;
    bool _isTimeOver = false;
    bool _videoPlaying = false;  // a video claim is shown and has not ended yet
};

}  // namespace Brivo
