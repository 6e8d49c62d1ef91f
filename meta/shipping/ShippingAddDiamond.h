#pragma once
#include "meta/shipping/IExecuteShipping.h"

namespace Brivo {

// Grants Arg1 diamonds; the cost action runs first, so a pending entry leaves the archive in the
// same save that adds the diamonds.
class ShippingAddDiamond : public Shipping {
public:
    void ExecuteShipping(const ShippingData& data) override;
};

}  // namespace Brivo
