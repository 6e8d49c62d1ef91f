/*
 * Compares the app's configured channel on every call; nothing is cached.
 */
#include "core/config/GameConfig.h"

#include "sdk/config/AppConfig.h"

namespace Brivo {

bool GameConfig::IsDebugUser() { return Pellon::AppConfig::CHANNEL() == Pellon::AppChannel::Test; }

}  // namespace Brivo
