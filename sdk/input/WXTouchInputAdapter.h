#pragma once
// On WeChat builds, puts the mini-game platform's touch-input replacement (the component type
// "WXTouchInputOverride", registered by the platform's adapter) on this object; elsewhere it does
// nothing.
#include "engine/scene/Component.h"

namespace Pellon {

class WXTouchInputAdapter : public engine::Component {
public:
    static constexpr const char* kOverrideType = "WXTouchInputOverride";
    static constexpr const char* kAdded = "#pellon sdk 创建：WXTouchInputOverride 成功";
    static constexpr const char* kMissing = "#pellon sdk 创建：WXTouchInputOverride 失败";

protected:
    void Awake() override;
};

}  // namespace Pellon
