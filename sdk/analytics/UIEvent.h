#pragma once
// The "ue" event of the panels: every field that is set goes out under its own name, in field
// order. An empty text counts as set; an absent one is left out.
#include <optional>
#include <string>

#include "sdk/core/KVItems.h"

namespace Harlo {

struct UIEvent {
    std::optional<std::string> scene;
    std::optional<std::string> ue_action;
    std::optional<std::string> ue_click;
    std::optional<std::string> open_from;
    std::optional<std::string> level_id;
    std::optional<std::string> level_style_id;
    std::optional<std::string> song_id;
    std::optional<std::string> cur_key_count;
    std::optional<std::string> request_productinfo;
    std::optional<std::string> trigger_reason;
    std::optional<std::string> close_reason;
    std::optional<int> reward_index;
    std::optional<std::string> reward_id;
    std::optional<int> is_max;
    std::optional<std::string> item_id;

    // Reuses one item set, cleared at each send; the channel reads it before Send returns.
    static void Send(const UIEvent& value);
    // "purchases" with the one item "purchases_click".
    static void PurchasesAction(const std::string& text);

    static inline Pellon::KVItems item;
};

}  // namespace Harlo
