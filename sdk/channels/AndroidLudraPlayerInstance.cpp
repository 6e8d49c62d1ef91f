/*
 * Holds the non-template end of the bridge to the host activity. The constructor must find the
 * host and then the activity, so a finished object has both and the send methods use them without
 * checks. Public calls log the method name first and then go through one private sender per kind
 * of call: no answer, text, bool or static.
 */
#include "sdk/channels/AndroidLudraPlayerInstance.h"

#include "sdk/core/PellonSdk.h"

namespace Pellon {

AndroidLudraPlayerInstance::AndroidLudraPlayerInstance() : host_(engine::HostBridge::Current()) {
    // The lookup below goes through host_, so a missing host must be caught first.
    if (!host_) throw engine::HostCallError("no host app: the store channel needs one");
    activity_ = host_->GetStaticObject(ANDROID_JAVE_CLASS_NAME, kActivityField);
    if (!activity_) throw engine::HostCallError(std::string("host has no ") + ANDROID_JAVE_CLASS_NAME + "." + kActivityField);
}

void AndroidLudraPlayerInstance::DebugLog(const std::string& log) const {
    PellonSdk::Log("[AndroidLudraPlayerInstance] " + log);
}

void AndroidLudraPlayerInstance::Call(const std::string& methodName) {
    DebugLog("Call methodName:" + methodName);
    Send(methodName, {});
}

void AndroidLudraPlayerInstance::CallStatic(const std::string& methodName) {
    DebugLog("CallStatic methodName:" + methodName);
    SendStatic(methodName, {});
}

void AndroidLudraPlayerInstance::Send(const std::string& methodName, const std::vector<engine::HostValue>& args) {
    host_->Call(activity_, methodName, args);
}

std::optional<std::string> AndroidLudraPlayerInstance::SendText(const std::string& methodName,
                                                                const std::vector<engine::HostValue>& args) {
    return host_->CallText(activity_, methodName, args);
}

bool AndroidLudraPlayerInstance::SendBool(const std::string& methodName, const std::vector<engine::HostValue>& args) {
    return host_->CallBool(activity_, methodName, args);
}

void AndroidLudraPlayerInstance::SendStatic(const std::string& methodName, const std::vector<engine::HostValue>& args) {
    // Static methods are reached through the activity object too; no class name is sent.
    host_->CallStatic(activity_, methodName, args);
}

}  // namespace Pellon
