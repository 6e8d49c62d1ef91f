#pragma once
// Purchase delivery's messages. ExecuteShipping is published through a shared pointer so that
// every receiver sees the same delivery.
#include <memory>
#include <utility>

#include "meta/shipping/ShippingData.h"

namespace Brivo {

class ShippingMessage {
public:
    class ExecuteShipping {
    public:
        explicit ExecuteShipping(ShippingData data) : Data(std::move(data)) {}
        ShippingData Data;
    };
    using ExecuteShippingRef = std::shared_ptr<ExecuteShipping>;
    struct OnOneFixIAPComplete {};
};

}  // namespace Brivo
