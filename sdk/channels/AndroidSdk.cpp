/*
 * Runs the non-template half of a switchable bridge to the host activity. Constructing with true
 * looks up host and activity and throws if either is absent; constructing with false stops before
 * any lookup. Send and SendStatic test IsEnable first, so a disabled wrapper drops the call
 * without touching host_.
 */
#include "sdk/channels/AndroidSdk.h"

#include "engine/core/Log.h"
#include "sdk/core/PellonSdk.h"

namespace Pellon {

AndroidSdk::AndroidSdk(bool isEnable) : IsEnable(isEnable) {
    if (!IsEnable) return;
    host_ = engine::HostBridge::Current();
    if (!host_) throw engine::HostCallError("no host app for the enabled host calls");
    activity_ = host_->GetStaticObject(ANDROID_JAVE_CLASS_NAME, kActivityField);
    if (!activity_) throw engine::HostCallError(std::string("host has no ") + ANDROID_JAVE_CLASS_NAME + "." + kActivityField);
    PellonSdk::Log("AndroidSdk instance 创建成功");
}

void AndroidSdk::DebugLog(const std::string& log) { engine::Log::Info("@@##pellonsdk:" + log); }

void AndroidSdk::Send(const std::string& methodName, const std::vector<engine::HostValue>& args) {
    if (IsEnable) host_->Call(activity_, methodName, args);
}

void AndroidSdk::SendStatic(const std::string& methodName, const std::vector<engine::HostValue>& args) {
    if (IsEnable) host_->CallStatic(activity_, methodName, args);
}

}  // namespace Pellon
