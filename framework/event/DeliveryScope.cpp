#include "framework/event/DeliveryScope.h"

#include <vector>

namespace MorvaneEvent {
namespace {
std::vector<std::shared_ptr<const void>> kept;
}  // namespace

void DeliveryScope::Keep(std::shared_ptr<const void> what) {
    if (!what || !Active()) return;
    kept.push_back(std::move(what));
    kept_ = true;
}

void DeliveryScope::ReleaseKept() {
    // Dropping may run handler destructors, which may publish: they find an empty list.
    std::vector<std::shared_ptr<const void>> old = std::move(kept);
    kept.clear();
    kept_ = false;
}

}  // namespace MorvaneEvent
