/*
 * Fills the shared item set in a fixed order and reports it under "pad"; it is cleared first
 * because it keeps its items between sends.
 */
#include "sdk/analytics/GooglepadEvent.h"

#include "sdk/analytics/SDKExtension.h"

namespace Harlo {
namespace {
void AddSet(Pellon::KVItems& items, const char* name, const std::optional<std::string>& field) {
    if (field) items.Add(std::string(name), *field);
}
}  // namespace

void GooglepadEvent::Send(const GooglepadEvent& value) {
    item.Clear();
    AddSet(item, "pad_name", value.pad_name);
    AddSet(item, "pad_action", value.pad_action);
    AddSet(item, "pad_code", value.pad_code);
    AddSet(item, "pad_message", value.pad_message);
    AddSet(item, "pad_time", value.pad_time);
    // A plain int has no unset state, so 0 is sent as well. It stands before has_network to keep
    // the field order.
    item.Add(std::string("pad_retry_times"), std::int32_t{value.pad_retry_times});
    AddSet(item, "has_network", value.has_network);
    SDKExtension::Report("pad", item);
}

}  // namespace Harlo
