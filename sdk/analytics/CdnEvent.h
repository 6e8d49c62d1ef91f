#pragma once
// The "cdn" event: every set text in field order. Reuses one item set, cleared at each send.
#include <optional>
#include <string>

#include "sdk/core/KVItems.h"

namespace Harlo {

class CdnEvent {
public:
    std::optional<std::string> cdn_name;
    std::optional<std::string> cdn_action;
    std::optional<std::string> cdn_time;
    std::optional<std::string> has_network;

    static void Send(const CdnEvent& value);

    static inline Pellon::KVItems item;
};

}  // namespace Harlo
