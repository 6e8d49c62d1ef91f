/*
 * Keeps the one installed host audio layer for the whole process, with a single lock around both
 * reading and replacing it.
 */
#include "sdk/audio/H5AudioScriptBridge.h"

#include <mutex>

namespace Pellon {
namespace {

std::mutex& BridgeLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<H5AudioScriptBridge>& Installed() {
    static std::shared_ptr<H5AudioScriptBridge> bridge;
    return bridge;
}

}  // namespace

std::shared_ptr<H5AudioScriptBridge> H5AudioScriptBridge::Current() {
    // The returned shared_ptr is a copy, so a layer in use stays alive when another is installed.
    std::lock_guard lock(BridgeLock());
    return Installed();
}

void H5AudioScriptBridge::Install(std::shared_ptr<H5AudioScriptBridge> bridge) {
    std::lock_guard lock(BridgeLock());
    Installed() = std::move(bridge);
}

}  // namespace Pellon
