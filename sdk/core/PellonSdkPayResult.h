#pragma once
// The game's receivers of payment and gift results; the facade creates them by class name.
// A paid product goes to purchase delivery, which installs itself with SetShipping when it starts.
// Products paid before that are held, in order, and handed over the moment it is installed, so a
// payment that arrives early is never lost. Delivery answers whether the order is stored where a
// restart finds it; only such an order may be consumed at the channel (TakeStored).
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
    // True when the order (new or known) is stored durably; false when it is only in memory or refused.
    using OrderShipping = std::function<bool(const std::string& productId, const std::string& orderId)>;

    void OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                     const std::string& failedCode, const std::string& failedMsg) override;

    // Purchase delivery; an empty function uninstalls it.
    static void SetShipping(Shipping shipping);
    static void SetOrderShipping(OrderShipping shipping);
    // Paid products waiting for purchase delivery.
    static std::vector<std::string> PendingProducts();
    // True once after delivery answered that the paid order `orderId` is stored durably: the
    // channel may let the store forget it then.
    static bool TakeStored(const std::string& orderId);
    static void ResetForTests();
};

class PellonSdkGiftResult : public engine::Object, public IOnGiftResult {
public:
    void OnGiftResult(bool, int, const std::string&) override {}
};

}  // namespace Pellon
