#pragma once
#include "meta/shipping/ShippingData.h"

namespace Brivo {

// One delivery behaviour of the product table.
class IExecuteShipping {
public:
    virtual ~IExecuteShipping() = default;
    virtual void ExecuteShipping(const ShippingData& data) = 0;
};

// Base of the delivery behaviours.
class Shipping : public IExecuteShipping {};

}  // namespace Brivo
