/*
 * Answers initialisation and both logins through the success callback, sending no request; the
 * fail parameters stay unnamed because no path here uses them.
 */
#include "sdk/channels/DemoSdk.h"

#include "sdk/core/PellonSdk.h"

namespace Pellon {

void DemoSdk::Log(const std::string& content) { PellonSdk::Log("[DEMO_SDK] " + content); }

void DemoSdk::InitSdk(Action success, Action) {
    Log("InitSdk 直接成功");
    Call(success);
}

void DemoSdk::LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action) {
    Log("Login 直接成功");
    if (success) success("12345353w4", "sufjbsjf");
}

void DemoSdk::Login(Action success, Action) {
    Log("Login 直接成功");
    Call(success);
}

}  // namespace Pellon
