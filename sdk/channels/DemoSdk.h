#pragma once
// The channel of a build whose channel value has no binding: initialisation and login succeed at
// once, everything else is the BaseSdk default. It gets no listener, so payments report nothing.
#include "sdk/channels/BaseSdk.h"

namespace Pellon {

class DemoSdk : public BaseSdk {
public:
    static constexpr const char* kClassFullName = "Pellon.DemoSdk";

    using BaseSdk::OnCreate;
    void OnCreate() override {}
    void InitSdk(Action success, Action fail) override;
    void LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action fail) override;
    void Login(Action success, Action fail) override;

private:
    // "[DEMO_SDK] " + content through PellonSdk::Log.
    static void Log(const std::string& content);
};

}  // namespace Pellon
