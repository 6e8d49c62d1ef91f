#pragma once
// Forwards dot events to the analytics service that a channel plugs in. An empty text value goes
// as the count 1 at Level_0, which the service reads as "it happened".
#include <string>
#include <vector>

#include "sdk/core/PelValue.h"
#include "sdk/core/SdkEnums.h"

namespace Harlo {

class IShuShuDotEventCaller {
public:
    virtual ~IShuShuDotEventCaller() = default;
    virtual void ShuShuDotEvent(const std::string& eventName, const std::string& fieldName, const std::string& value,
                                Pellon::EventLevel level) = 0;
    virtual void ShuShuDotEvent(const std::string& eventName, const std::string& fieldName, int value,
                                Pellon::EventLevel level) = 0;
    virtual void ShuShuDotEvent(const std::string& eventName, const std::string& fieldName, float value,
                                Pellon::EventLevel level) = 0;
    // values: name, value, name, value ...
    virtual void ShuShuDotEvent(const std::string& eventName, const std::vector<Pellon::PelValue>& values,
                                Pellon::EventLevel level) = 0;
};

class ShuShu {
public:
    // Not owned; without a caller nothing is sent.
    void SetCaller(IShuShuDotEventCaller* caller) { caller_ = caller; }

    void DotEvent(const std::string& eventName, const std::string& fieldName, const std::string& value,
                  Pellon::EventLevel level);
    void DotEvent(const std::string& eventName, const std::string& fieldName, int value, Pellon::EventLevel level);
    void DotEvent(const std::string& eventName, const std::string& fieldName, float value, Pellon::EventLevel level);
    void DotEvent(const std::string& eventName, const std::vector<Pellon::PelValue>& values, Pellon::EventLevel level);

private:
    IShuShuDotEventCaller* caller_ = nullptr;
};

}  // namespace Harlo
