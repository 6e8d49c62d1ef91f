/*
 * Collects the set fields of a panel event in the shared static item and reports them as "ue",
 * while purchase clicks use a local set of their own. Because item is shared, two Sends must not
 * overlap.
 */
#include "sdk/analytics/UIEvent.h"

#include "sdk/analytics/SDKExtension.h"

namespace Harlo {
namespace {
template <class T>
void AddSet(Pellon::KVItems& items, const char* name, const std::optional<T>& field) {
    // Tests whether the optional holds a value, not the value itself, so a reward_index or is_max
    // of 0 is still sent.
    if (field) items.Add(std::string(name), Pellon::PelValue(*field));
}
}  // namespace

void UIEvent::Send(const UIEvent& value) {
    // Without this, fields of the previous event would still be in the shared set.
    item.Clear();
    AddSet(item, "scene", value.scene);
    AddSet(item, "ue_action", value.ue_action);
    AddSet(item, "ue_click", value.ue_click);
    AddSet(item, "open_from", value.open_from);
    AddSet(item, "level_id", value.level_id);
    AddSet(item, "level_style_id", value.level_style_id);
    AddSet(item, "song_id", value.song_id);
    AddSet(item, "cur_key_count", value.cur_key_count);
    AddSet(item, "request_productinfo", value.request_productinfo);
    AddSet(item, "trigger_reason", value.trigger_reason);
    AddSet(item, "close_reason", value.close_reason);
    AddSet(item, "reward_index", value.reward_index);
    AddSet(item, "reward_id", value.reward_id);
    AddSet(item, "is_max", value.is_max);
    AddSet(item, "item_id", value.item_id);
    SDKExtension::Report(PelT_Event::ue, item);
}

void UIEvent::PurchasesAction(const std::string& text) {
    Pellon::KVItems items;
    items.Add(std::string("purchases_click"), text);
    SDKExtension::Report("purchases", items);
}

}  // namespace Harlo
