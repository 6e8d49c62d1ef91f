#pragma once
// Listening side of an ad-result handler: the facade's callers add and remove listeners of the four
// outcomes of one ad kind.
#include <cstdint>
#include <functional>

namespace Pellon {

class IADResultHandler {
public:
    using Listener = std::function<void()>;
    using ListenerId = std::uint64_t;

    virtual ~IADResultHandler() = default;
    virtual ListenerId AddOnShowSuccess(Listener listener) = 0;
    virtual void RemoveOnShowSuccess(ListenerId id) = 0;
    virtual ListenerId AddOnShowFail(Listener listener) = 0;
    virtual void RemoveOnShowFail(ListenerId id) = 0;
    virtual ListenerId AddOnAdClicked(Listener listener) = 0;
    virtual void RemoveOnAdClicked(ListenerId id) = 0;
    virtual ListenerId AddOnAdClosed(Listener listener) = 0;
    virtual void RemoveOnAdClosed(ListenerId id) = 0;
};

}  // namespace Pellon
