#pragma once
// The testing channel (AppChannel::Test): besides initialisation and login it grants rewarded
// videos, reports every purchase as paid inside the Pay call, and answers recording and sharing
// with success, so the game's paths behind them can be exercised without a store. Its lines go to
// the engine log always.
#include "sdk/channels/BaseSdk.h"

namespace Pellon {

class PellonTestSdk : public BaseSdk {
public:
    static constexpr const char* kClassFullName = "Pellon.PellonTestSdk";

    using BaseSdk::OnCreate;
    void OnCreate() override;
    void InitSdk(Action success, Action fail) override;
    void LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action fail) override;
    void Login(Action success, Action fail) override;
    void ShowVideo(const std::string& sceneName, Action success, Action fail) override;
    bool HasVideo() override;
    // Nothing is charged and no store is asked; the order id is a new random GUID.
    void Pay(int price, const std::string& productId, const std::string& productName, const std::string& productDesc) override;
    bool CanShareRecord() override;
    void ShareRecord(Action success, TextAction fail, Action cancel, const std::string& title,
                     const std::vector<std::string>& topics) override;
    void ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId, Action result) override;
};

}  // namespace Pellon
