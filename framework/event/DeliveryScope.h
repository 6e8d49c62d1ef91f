#pragma once
// Marks a delivery under way, in any kit. A delivery walks a handler array by plain pointers and
// calls handlers without holding a reference, so whatever a handler replaces or releases meanwhile
// (the array itself, a proxy's callable, a whole kit's arrays) is kept until the outermost delivery
// ends. One counter per publish; nothing is written per proxy.
#include <memory>

namespace MorvaneEvent {

class DeliveryScope {
public:
    DeliveryScope() { ++depth_; }
    ~DeliveryScope() {
        if (--depth_ == 0 && !keptEmpty_) [[unlikely]]
            ReleaseKept();
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

    static bool Active() { return depth_ > 0; }
    // Keeps `what` until the outermost delivery ends; with none under way it is dropped here.
    static void Keep(std::shared_ptr<const void> what);

private:
    static void ReleaseKept();

    static inline int depth_ = 0;
    static inline bool keptEmpty_ = true;
};

}  // namespace MorvaneEvent
