/*
 * Builds a fresh item set for each start-up event and reports it, even when no field is set and
 * the set is empty.
 */
#include "sdk/analytics/FrameEvents.h"

#include <string>

#include "sdk/analytics/SDKExtension.h"

namespace Harlo {

void FirstFrameEvent::Send(const FirstFrameEvent& value) {
    Pellon::KVItems items;
    if (value.frame) items.Add(std::string("frame"), std::int32_t{*value.frame});
    // Tests whether a value was given, not the value itself, so false is sent too.
    if (value.has_network) items.Add(std::string("has_network"), *value.has_network);
    SDKExtension::Report("first_frame", items);
}

void EndFrameEvent::Send(const EndFrameEvent& value) {
    Pellon::KVItems items;
    if (value.frame) items.Add(std::string("frame"), std::int32_t{*value.frame});
    SDKExtension::Report("end_frame", items);
}

}  // namespace Harlo
