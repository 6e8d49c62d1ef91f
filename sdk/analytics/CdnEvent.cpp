/*
 * Copies the fields that hold a value into the shared item set and reports it.
 */
#include "sdk/analytics/CdnEvent.h"

#include "sdk/analytics/SDKExtension.h"

namespace Harlo {
namespace {
// An empty text counts as set and is added; only a field without a value is left out.
void AddSet(Pellon::KVItems& items, const char* name, const std::optional<std::string>& field) {
    if (field) items.Add(std::string(name), *field);
}
}  // namespace

void CdnEvent::Send(const CdnEvent& value) {
    // The set outlives the call, so texts of the previous send would otherwise go out again.
    item.Clear();
    AddSet(item, "cdn_name", value.cdn_name);
    AddSet(item, "cdn_action", value.cdn_action);
    AddSet(item, "cdn_time", value.cdn_time);
    AddSet(item, "has_network", value.has_network);
    SDKExtension::Report("cdn", item);
}

}  // namespace Harlo
