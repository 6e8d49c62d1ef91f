/*
 * Parses the diamond count first, then runs the cost action, the grant and the completion action
 * in that order.
 */
#include "meta/shipping/ShippingAddDiamond.h"

#include <charconv>
#include <stdexcept>

#include "meta/archive/ArchiveKit.h"

namespace Brivo {

void ShippingAddDiamond::ExecuteShipping(const ShippingData& data) {
    std::int32_t n = 0;
    const char* end = data.Arg1.data() + data.Arg1.size();
    auto [ptr, ec] = std::from_chars(data.Arg1.data(), end, n);
    // The whole text must be a number: "12x" stops at the x and throws before anything is charged.
    if (ec != std::errc() || ptr != end)
        throw std::invalid_argument("钻石数量无法解析：\"" + data.Arg1 + "\"（商品 " + data.ProductName + "）");
    data.InvokeCostHandle();
    ArchiveKit::AddDiamond(n, true);
    data.InvokeComplete();
}

}  // namespace Brivo
