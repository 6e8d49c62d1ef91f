#pragma once
// The resource registry, as far as the player data reads it: the authored save-value limits that
// every slot write is compared with.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Varnel::UserDataHandling {
class SaveValueLimitsAsset;
}

namespace Varnel {

class ResLoadBase : public engine::Component {
public:
    static engine::Ref<ResLoadBase> instance;

    std::shared_ptr<UserDataHandling::SaveValueLimitsAsset> saveValueLimitsAsset;

    void Awake() override { instance = this; }
};

}  // namespace Varnel
