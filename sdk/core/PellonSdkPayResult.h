#pragma once
// The game's receivers of payment and gift results; the facade creates them by class name.
// A paid product goes to purchase delivery, which installs itself with SetShipping when it starts.
// Products paid before that are held, in order, and handed over the moment it is installed, so a
// payment that arrives early is never lost.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "sdk/core/IOnPayResult.h"

namespace Pellon {

class PellonSdkPayResult : public engine::Object, public IOnPayResult {
public:
    using Shipping = std::function<void(const std::string& productId)>;
    // Delivery that also takes the channel's order id, so one payment reported twice is delivered once.
    using OrderShipping = std::function<void(const std::string& productId, const std::string& orderId)>;

    void OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                     const std::string& failedCode, const std::string& failedMsg) override;

    // Purchase delivery; an empty function uninstalls it.
    static void SetShipping(Shipping shipping);
    static void SetOrderShipping(OrderShipping shipping);
    // Paid products waiting for purchase delivery.
    static std::vector<std::string> PendingProducts();
    static void ResetForTests();
};

class PellonSdkGiftResult : public engine::Object, public IOnGiftResult {
public:
    void OnGiftResult(bool, int, const std::string&) override {}
};

}  // namespace Pellon
