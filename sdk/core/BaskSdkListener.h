#pragma once
// What the facade hands a channel so it can report payments and gifts. Either receiver may be
// absent; a report to an absent one is dropped.
#include <memory>
#include <string>

#include "sdk/core/IOnPayResult.h"

namespace Pellon {

class BaskSdkListener {
public:
    BaskSdkListener(std::shared_ptr<IOnPayResult> payResult, std::shared_ptr<IOnGiftResult> giftResult)
        : payResult_(std::move(payResult)), giftResult_(std::move(giftResult)) {}

    void InvokeOnPayResult(bool success, const std::string& productId, const std::string& orderId,
                           const std::string& failedCode, const std::string& failedMsg) const {
        if (payResult_) payResult_->OnPayResult(success, productId, orderId, failedCode, failedMsg);
    }
    void InvokeOnGiftResult(bool success, int count, const std::string& productName) const {
        if (giftResult_) giftResult_->OnGiftResult(success, count, productName);
    }

    IOnPayResult* payResult() const { return payResult_.get(); }
    IOnGiftResult* giftResult() const { return giftResult_.get(); }

private:
    const std::shared_ptr<IOnPayResult> payResult_;
    const std::shared_ptr<IOnGiftResult> giftResult_;
};

}  // namespace Pellon
