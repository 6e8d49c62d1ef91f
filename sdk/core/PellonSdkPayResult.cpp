/*
 * Routes successful payments to the installed delivery function, or queues them until one is
 * installed. The hook, the queue and the list of stored order ids live in one function-local
 * static, shared by the static methods and OnPayResult. An order id is listed when delivery
 * returns true during OnPayResult, and TakeStored removes it again.
 */
#include "sdk/core/PellonSdkPayResult.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Pellon {
namespace {
struct PaidProduct {
    std::string productId;
    std::string orderId;
};
struct ShippingState {
    PellonSdkPayResult::OrderShipping shipping;
    std::vector<PaidProduct> pending;
    std::vector<std::string> stored;  // order ids delivery stored durably, not yet taken
};
ShippingState& State() {
    static ShippingState state;
    return state;
}
}  // namespace

void PellonSdkPayResult::OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                                     const std::string&, const std::string&) {
    if (!success) return;
    engine::Log::Info("支付成功：" + productId);
    auto& s = State();
    if (!s.shipping) {
        s.pending.push_back({productId, orderId});
        return;
    }
    OrderShipping shipping = s.shipping;  // delivery may replace the hook
    // Delivery runs before the id is tested, so a payment without an order id is still delivered
    // but not listed.
    if (shipping(productId, orderId) && !orderId.empty()) State().stored.push_back(orderId);
}

void PellonSdkPayResult::SetShipping(Shipping shipping) {
    if (!shipping) {
        SetOrderShipping(nullptr);
        return;
    }
    SetOrderShipping([shipping](const std::string& productId, const std::string&) {
        shipping(productId);
        return false;  // nothing said about storage: the order stays with the channel
    });
}

void PellonSdkPayResult::SetOrderShipping(OrderShipping shipping) {
    auto& s = State();
    // Set before the queue is drained, so a payment reported during the drain goes straight to
    // delivery. Uninstalling leaves the queue as it is.
    s.shipping = shipping;
    if (!shipping) return;
    std::vector<PaidProduct> held;
    held.swap(s.pending);
    // The channel left these unconsumed when they came; it consumes them when it reports them again.
    for (const auto& paid : held) shipping(paid.productId, paid.orderId);
}

bool PellonSdkPayResult::TakeStored(const std::string& orderId) {
    auto& stored = State().stored;
    const auto found = std::find(stored.begin(), stored.end(), orderId);
    if (found == stored.end()) return false;
    // One entry is removed per call: if "A1" was listed once, the first call answers true and the
    // second false.
    stored.erase(found);
    return true;
}

std::vector<std::string> PellonSdkPayResult::PendingProducts() {
    std::vector<std::string> ids;
    for (const auto& paid : State().pending) ids.push_back(paid.productId);
    return ids;
}

void PellonSdkPayResult::ResetForTests() {
    auto& s = State();
    s.shipping = nullptr;
    s.pending.clear();
    s.stored.clear();
}

}  // namespace Pellon
