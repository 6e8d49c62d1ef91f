#pragma once
// Raising side of an ad-result handler: what the channel calls when the host reports an ad event.
namespace Pellon {

class IADResultHandlerInvoker {
public:
    virtual ~IADResultHandlerInvoker() = default;
    virtual void InvokeOnShowSuccess() = 0;
    virtual void InvokeOnShowFail() = 0;
    virtual void InvokeOnAdClicked() = 0;
    virtual void InvokeOnAdClosed() = 0;
};

}  // namespace Pellon
