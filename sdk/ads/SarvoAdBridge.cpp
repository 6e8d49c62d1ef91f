/*
 * Forwards calls by method name to an object on the host side and turns standard exceptions into
 * error log lines. The constructor fetches that object once and it isn't looked up again, so both
 * call methods check host and object before each use.
 */
#include "sdk/ads/SarvoAdBridge.h"

#include "engine/core/Log.h"

namespace Pellon {
namespace {
void LogFailure(const std::string& method, const std::string& why) {
    engine::Log::Error("[SarvoAdBridge] " + method + " failed: " + why);
}
}  // namespace

SarvoAdBridge::SarvoAdBridge(std::shared_ptr<engine::HostBridge> host) : host_(std::move(host)) {
    if (!host_) {
        LogFailure("getInstance", "no host");
        return;
    }
    try {
        _bridge = host_->CallStaticObject(kJavaClass, "getInstance");
    } catch (const std::exception& e) {
        LogFailure("getInstance", e.what());
    }
    // Also reached after the catch above, so a look-up that throws logs twice, while one that
    // quietly returns no object logs just this line.
    if (!_bridge) LogFailure("getInstance", std::string("no ") + kJavaClass);
}

void SarvoAdBridge::Call(const std::string& method, const std::vector<engine::HostValue>& params) {
    if (!host_ || !_bridge) {
        LogFailure(method, "no ad bridge");
        return;
    }
    try {
        host_->Call(_bridge, method, params);
    } catch (const std::exception& e) {
        LogFailure(method, e.what());
    }
}

// False may be the host's own answer or a failed call; only the error log tells them apart.
bool SarvoAdBridge::CallReturnBool(const std::string& method, const std::vector<engine::HostValue>& params) {
    if (!host_ || !_bridge) {
        LogFailure(method, "no ad bridge");
        return false;
    }
    try {
        return host_->CallBool(_bridge, method, params);
    } catch (const std::exception& e) {
        LogFailure(method, e.what());
        return false;
    }
}

}  // namespace Pellon
