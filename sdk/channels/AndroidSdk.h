#pragma once
// Calls on the host app's current activity that can be switched off: a disabled wrapper calls
// nothing and answers default values, so a channel can keep its calls in place on builds without
// the host. Failures of an enabled call (HostCallError) reach the caller.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace Pellon {

class AndroidSdk {
public:
    static constexpr const char* ANDROID_JAVE_CLASS_NAME = "com.ludra.player.LudraPlayerActivity";
    static constexpr const char* kActivityField = "currentActivity";

    // Disabled.
    AndroidSdk() = default;
    // Enabled: looks the activity up once; throws HostCallError without a host or an activity.
    explicit AndroidSdk(bool isEnable);

    bool IsEnable = false;

    void Call(const std::string& methodName) { Send(methodName, {}); }
    template <class... T>
        requires(sizeof...(T) >= 1 && sizeof...(T) <= 3)
    void Call(const std::string& methodName, const T&... params) {
        Send(methodName, {engine::HostValue(params)...});
    }

    void CallStatic(const std::string& methodName) { SendStatic(methodName, {}); }
    template <class... T>
        requires(sizeof...(T) >= 1 && sizeof...(T) <= 3)
    void CallStatic(const std::string& methodName, const T&... params) {
        SendStatic(methodName, {engine::HostValue(params)...});
    }

    // R is bool or std::optional<std::string>; disabled: false or no text.
    template <class R>
    R CallReturn(const std::string& methodName) {
        return Return<R>(methodName, {});
    }
    template <class R, class T1>
    R CallReturn(const std::string& methodName, const T1& param1) {
        return Return<R>(methodName, {engine::HostValue(param1)});
    }

    // Always shown.
    static void DebugLog(const std::string& log);

private:
    void Send(const std::string& methodName, const std::vector<engine::HostValue>& args);
    void SendStatic(const std::string& methodName, const std::vector<engine::HostValue>& args);
    template <class R>
    R Return(const std::string& methodName, const std::vector<engine::HostValue>& args) {
        if (!IsEnable) return R{};
        if constexpr (std::is_same_v<R, bool>) return host_->CallBool(activity_, methodName, args);
        else {
            static_assert(std::is_same_v<R, std::optional<std::string>>, "host calls answer bool or an optional text");
            return host_->CallText(activity_, methodName, args);
        }
    }

    std::shared_ptr<engine::HostBridge> host_;
    engine::HostObject activity_;
};

}  // namespace Pellon
