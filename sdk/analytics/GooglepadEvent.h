#pragma once
// The "pad" event: the set texts from pad_name to pad_time, then always pad_retry_times, then
// has_network when set. Reuses one item set, cleared at each send.
#include <optional>
#include <string>

#include "sdk/core/KVItems.h"

namespace Harlo {

class GooglepadEvent {
public:
    std::optional<std::string> pad_name;
    std::optional<std::string> pad_action;
    std::optional<std::string> pad_code;
    std::optional<std::string> pad_message;
    std::optional<std::string> pad_time;
    int pad_retry_times = 0;
    std::optional<std::string> has_network;

    static void Send(const GooglepadEvent& value);

    static inline Pellon::KVItems item;
};

}  // namespace Harlo
