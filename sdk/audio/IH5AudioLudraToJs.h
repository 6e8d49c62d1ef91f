#pragma once
// The five entry points into a mini-game host's web-audio layer.
#include <string>

namespace Pellon {

class IH5AudioLudraToJs {
public:
    virtual ~IH5AudioLudraToJs() = default;
    virtual float JS_GetVolume(const std::string& url) = 0;
    virtual float JS_GetCurrentTime(const std::string& url) = 0;
    virtual float JS_GetClipLength(const std::string& url) = 0;
    virtual int JS_GetCacheSize() = 0;
    virtual void JS_CallMethod(const std::string& method, const std::string& json) = 0;
};

}  // namespace Pellon
