/*
 * Gathers the fields that hold a value into a local item set and reports it, so nothing carries
 * over between reports.
 */
#include "sdk/analytics/ConsumeEvent.h"

#include "sdk/analytics/SDKExtension.h"

namespace Harlo {
namespace {
void AddSet(Pellon::KVItems& items, const char* name, const std::optional<std::string>& field) {
    if (field) items.Add(std::string(name), *field);
}
}  // namespace

void ConsumeEvent::Report(const ConsumeEvent& value) {
    Pellon::KVItems items;
    AddSet(items, "name", value.name);
    AddSet(items, "num", value.num);
    AddSet(items, "scene", value.scene);
    // The field has its underscore because typename is a C++ keyword; the key does without it.
    AddSet(items, "typename", value.typename_);
    AddSet(items, "item_id", value.item_id);
    AddSet(items, "enough", value.enough);
    AddSet(items, "up_lv", value.up_lv);
    SDKExtension::Report("consume", items);
}

}  // namespace Harlo
