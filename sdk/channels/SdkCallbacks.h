#pragma once
// Callback types of the channel interface. A callback may be empty; an empty one is never called.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <string>
#include <vector>

#include "sdk/records/StoreRecords.h"

namespace Pellon {

using Action = std::function<void()>;
using TextAction = std::function<void(const std::string&)>;
using RequestProductInfoResult = std::function<void(bool success, const std::vector<ProductInfo>& products)>;
using RequestSubscribeStatesResult = std::function<void(bool success, const std::vector<SubscribeState>& states)>;

template <class... T>
inline void Call(const std::function<void(T...)>& callback, const std::type_identity_t<T>&... args) {
    if (callback) callback(args...);
}

}  // namespace Pellon
