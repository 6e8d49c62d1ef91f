#pragma once
// The "consume" event: every set text in field order, in a new item set per report.
#include <optional>
#include <string>

namespace Harlo {

struct ConsumeEvent {
    std::optional<std::string> name;
    std::optional<std::string> num;
    std::optional<std::string> scene;
    std::optional<std::string> typename_;  // "typename" on the wire
    std::optional<std::string> item_id;
    std::optional<std::string> enough;
    std::optional<std::string> up_lv;

    static void Report(const ConsumeEvent& value);
};

}  // namespace Harlo
