#pragma once
// The game's analytics events go out here, at Level_0, through the facade's Track. Without a bound
// channel nothing leaves the game.
#include <string>

#include "sdk/core/KVItems.h"

namespace Harlo {

// Names of the game's main events.
enum class PelT_Event { ue = 0, level = 1, consume = 2, obtain = 3 };
std::string PelT_EventName(PelT_Event event);

class SDKExtension {
public:
    static void Report(const std::string& eventName, const Pellon::KVItems& items);
    static void Report(PelT_Event eventName, const Pellon::KVItems& items);
};

}  // namespace Harlo
