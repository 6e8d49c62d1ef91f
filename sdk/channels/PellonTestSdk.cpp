#include "sdk/channels/PellonTestSdk.h"

#include "engine/core/Log.h"
#include "engine/platform/Guid.h"

namespace Pellon {

void PellonTestSdk::OnCreate() {
    engine::Log::Info("[PellonTestSdk] OnCreate...");
    engine::Log::Info("[PellonTestSdk] OnCreate Done!");
}

void PellonTestSdk::InitSdk(Action success, Action) {
    engine::Log::Info("[PellonTestSdk] InitSdk 成功！");
    Call(success);
}

void PellonTestSdk::LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action) {
    engine::Log::Info("[PellonTestSdk] Login 成功！");
    if (success) success("12345353w4", "sufjbsjf");
}

void PellonTestSdk::Login(Action success, Action) { Call(success); }

void PellonTestSdk::ShowVideo(const std::string&, Action success, Action) {
    engine::Log::Info("[PellonTestSdk] ShowVideo 成功！");
    Call(success);
}

bool PellonTestSdk::HasVideo() {
    engine::Log::Info("[PellonTestSdk] HasVideo 返回true");
    return true;
}

void PellonTestSdk::Pay(int price, const std::string& productId, const std::string& productName,
                        const std::string& productDesc) {
    engine::Log::Info("[PellonTestSdk] Pay price:" + std::to_string(price) + " productId:" + productId +
                      " productName:" + productName + " productDesc:" + productDesc + " 触发支付成功！");
    if (SdkListener) SdkListener->InvokeOnPayResult(true, productId, engine::Guid::NewGuid().ToString(), "", "");
}

bool PellonTestSdk::CanShareRecord() {
    engine::Log::Info("[PellonTestSdk] CanShareRecord 返回true");
    return true;
}

void PellonTestSdk::ShareRecord(Action success, TextAction, Action, const std::string&, const std::vector<std::string>&) {
    engine::Log::Info("[PellonTestSdk] ShareRecord 分享成功!");
    Call(success);
}

void PellonTestSdk::ShareApp(const std::string&, const std::string&, const std::string&, Action result) {
    engine::Log::Info("[PellonTestSdk] ShareApp 分享成功!");
    Call(result);
}

}  // namespace Pellon
