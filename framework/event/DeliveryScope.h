#pragma once
// Marks a delivery under way, in any kit. A delivery walks a handler array by plain pointers and
// calls handlers without holding a reference, so whatever a handler replaces or releases meanwhile
// (the array itself, a proxy's callable, a whole kit's arrays) is kept until the outermost delivery
// ends. One flag per publish; nothing is written per proxy.
#include <memory>

namespace MorvaneEvent {

class DeliveryScope {
public:
    DeliveryScope() : nested_(Enter()) {}
    ~DeliveryScope() { Leave(nested_); }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

    // The same without an object, for the publish loop, which keeps the answer in a register instead
    // of storing a scope: every way out must pass what Enter answered to Leave. Enter answers
    // whether a delivery was under way already. Only the outermost delivery writes, and only
    // constants: a counter would make each publish wait for the previous one's store.
    static bool Enter() {
        const bool nested = active_ != 0;
        active_ = 1;
        return nested;
    }
    static void Leave(bool nested) {
        if (nested) return;
        active_ = 0;
        if (kept_) [[unlikely]]
            ReleaseKept();
    }

    static bool Active() { return active_ != 0; }
    // Keeps `what` until the outermost delivery ends; with none under way it is dropped here.
    static void Keep(std::shared_ptr<const void> what);

private:
    static void ReleaseKept();

    const bool nested_;
    static inline unsigned active_ = 0;
    static inline bool kept_ = false;
};

}  // namespace MorvaneEvent
