#pragma once
// The start-up events: "first_frame" once the login succeeded, "end_frame" once the main menu is up.
#include <optional>

namespace Harlo {

struct FirstFrameEvent {
    std::optional<int> frame;
    std::optional<bool> has_network;
    static void Send(const FirstFrameEvent& value);
};

struct EndFrameEvent {
    std::optional<int> frame;
    static void Send(const EndFrameEvent& value);
};

}  // namespace Harlo
