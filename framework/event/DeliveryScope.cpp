#include "framework/event/DeliveryScope.h"

#include <vector>

namespace MorvaneEvent {
namespace {
std::vector<std::shared_ptr<const void>> kept;
}  // namespace

void DeliveryScope::Keep(std::shared_ptr<const void> what) {
    if (!what || depth_ == 0) return;
    kept.push_back(std::move(what));
    keptEmpty_ = false;
}

void DeliveryScope::ReleaseKept() {
    // Dropping may run handler destructors, which may publish: they find an empty list.
    std::vector<std::shared_ptr<const void>> old = std::move(kept);
    kept.clear();
    keptEmpty_ = true;
}

}  // namespace MorvaneEvent
