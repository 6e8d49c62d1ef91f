#include "sdk/input/WXTouchInputAdapter.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "sdk/config/AppConfig.h"

namespace Pellon {

void WXTouchInputAdapter::Awake() {
    const AppChannel channel = AppConfig::CHANNEL();
    if (channel != AppChannel::WeChat && channel != AppChannel::WeChat_Oxd && channel != AppChannel::WeChat_PelSDK)
        return;
    if (gameObject()->AddComponent(kOverrideType))
        engine::Log::Info(kAdded);
    else
        engine::Log::Info(kMissing);
}

}  // namespace Pellon
