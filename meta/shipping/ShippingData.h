#pragma once
// What one delivery carries: where it comes from, the product row's arguments and two optional
// actions the delivery behaviour runs around granting the goods.
#include <cstdint>
#include <functional>
#include <string>

namespace Brivo {

enum class ShippingFrom : int { Product = 0, PassCard = 1, HomeChest = 2 };
const char* ShippingFromName(ShippingFrom from);

class ShippingData {
public:
    Brivo::ShippingFrom ShippingFrom = Brivo::ShippingFrom::Product;
    std::function<void()> CostHandle;
    std::function<void()> Complete;
    std::string Arg1;
    std::string Arg2;
    std::string Arg3;
    std::string ProductName;
    std::string PassCardRewardName;
    std::int32_t HomeChestID = 0;

    void InvokeCostHandle() const {
        if (CostHandle) CostHandle();
    }
    void InvokeComplete() const {
        if (Complete) Complete();
    }

    // The product row named productName (the table's KeyNotFoundError when there is none).
    static ShippingData CreateFromProduct(const std::string& productName, std::function<void()> costHandle = {},
                                          std::function<void()> complete = {});
};

}  // namespace Brivo
