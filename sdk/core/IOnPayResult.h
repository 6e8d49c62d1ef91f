#pragma once
#include <string>

namespace Pellon {

// Receives the outcome of a payment from the channel.
class IOnPayResult {
public:
    virtual ~IOnPayResult() = default;
    virtual void OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                             const std::string& failedCode, const std::string& failedMsg) = 0;
};

// Receives the outcome of a gift code from the channel.
class IOnGiftResult {
public:
    virtual ~IOnGiftResult() = default;
    virtual void OnGiftResult(bool success, int count, const std::string& productName) = 0;
};

}  // namespace Pellon
