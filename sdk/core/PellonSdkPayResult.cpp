#include "sdk/core/PellonSdkPayResult.h"

#include "engine/core/Log.h"

namespace Pellon {
namespace {
struct ShippingState {
    PellonSdkPayResult::Shipping shipping;
    std::vector<std::string> pending;
};
ShippingState& State() {
    static ShippingState state;
    return state;
}
}  // namespace

void PellonSdkPayResult::OnPayResult(bool success, const std::string& productId, const std::string&,
                                     const std::string&, const std::string&) {
    if (!success) return;
    engine::Log::Info("支付成功：" + productId);
    auto& s = State();
    if (!s.shipping) {
        s.pending.push_back(productId);
        return;
    }
    Shipping shipping = s.shipping;  // delivery may replace the hook
    shipping(productId);
}

void PellonSdkPayResult::SetShipping(Shipping shipping) {
    auto& s = State();
    s.shipping = shipping;
    if (!shipping) return;
    std::vector<std::string> held;
    held.swap(s.pending);
    for (const auto& productId : held) shipping(productId);
}

std::vector<std::string> PellonSdkPayResult::PendingProducts() {
    auto& s = State();
    return s.pending;
}

void PellonSdkPayResult::ResetForTests() {
    auto& s = State();
    s.shipping = nullptr;
    s.pending.clear();
}

}  // namespace Pellon
