/*
 * Names delivery sources for messages and turns a product row into a delivery that holds its own
 * copies of the row's arguments.
 */
#include "meta/shipping/ShippingData.h"

#include "framework/tables/TableHelper.h"

namespace Brivo {

const char* ShippingFromName(ShippingFrom from) {
    switch (from) {
        case ShippingFrom::Product: return "Product";
        case ShippingFrom::PassCard: return "PassCard";
        case ShippingFrom::HomeChest: return "HomeChest";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "Unknown";
}

ShippingData ShippingData::CreateFromProduct(const std::string& productName, std::function<void()> costHandle,
                                             std::function<void()> complete) {
    const auto& row = Morvane::Excel2Json::Export::TableHelper::AllTables().product("name", productName);
    ShippingData data;
    // PassCardRewardName and HomeChestID keep their defaults, empty and 0, for a product delivery.
    data.ShippingFrom = ShippingFrom::Product;
    data.CostHandle = std::move(costHandle);
    data.Complete = std::move(complete);
    data.Arg1 = row.Arg1;
    data.Arg2 = row.Arg2;
    data.Arg3 = row.Arg3;
    data.ProductName = productName;
    return data;
}

}  // namespace Brivo
