#pragma once
// The mini-game host's web-audio layer as the host installs it: the functions it exports under
// the names below. Builds without that layer install none, and every entry point then throws
// std::runtime_error("找不到：" + the function's name). Answers come back as engine messages to the
// scene object "_PELLON_H5_AUDIO" (engine::HostBridge::SendToGame).
#include <memory>
#include <string>

#include "sdk/audio/IH5AudioLudraToJs.h"

namespace Pellon {

class H5AudioScriptBridge : public IH5AudioLudraToJs {
public:
    static constexpr const char* kGetVolume = "PellonH5Audio_GetVolume";
    static constexpr const char* kGetCurrentTime = "PellonH5Audio_GetCurrentTime";
    static constexpr const char* kGetClipLength = "PellonH5Audio_GetClipLength";
    static constexpr const char* kGetCacheSize = "PellonH5Audio_GetCacheSize";
    static constexpr const char* kCallMethod = "PellonH5Audio_CallMethod";

    // The installed layer, or null. Installing replaces the previous one; null uninstalls.
    static std::shared_ptr<H5AudioScriptBridge> Current();
    static void Install(std::shared_ptr<H5AudioScriptBridge> bridge);
};

}  // namespace Pellon
