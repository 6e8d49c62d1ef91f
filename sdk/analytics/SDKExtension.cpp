/*
 * Turns an event into its text name and hands it with its items to the SDK singleton, the enum
 * overload of Report going through the string one.
 */
#include "sdk/analytics/SDKExtension.h"

#include "sdk/core/PellonSdk.h"

namespace Harlo {

std::string PelT_EventName(PelT_Event event) {
    switch (event) {
        case PelT_Event::ue: return "ue";
        case PelT_Event::level: return "level";
        case PelT_Event::consume: return "consume";
        case PelT_Event::obtain: return "obtain";
    }
    // Reached only by a value outside the enumerators: 7 goes out as "7".
    return std::to_string(static_cast<int>(event));
}

void SDKExtension::Report(const std::string& eventName, const Pellon::KVItems& items) {
    Pellon::PellonSdk::Instance()->Track(eventName, items, Pellon::EventLevel::Level_0);
}

void SDKExtension::Report(PelT_Event eventName, const Pellon::KVItems& items) { Report(PelT_EventName(eventName), items); }

}  // namespace Harlo
