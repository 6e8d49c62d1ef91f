#pragma once
// A message type is known at run time by the address of one constant per type, so comparing and
// hashing a type costs a pointer, and a publish needs no string or type_info work.
#include <string>
#include <type_traits>
#include <typeinfo>

namespace MorvaneEvent {

struct MessageTypeKey {
    const std::type_info& (*info)();
};

using MessageTypeId = const MessageTypeKey*;

namespace detail {
template <class T>
const std::type_info& InfoOf() {
    return typeid(T);
}
template <class T>
inline constexpr MessageTypeKey kMessageTypeKey{&InfoOf<T>};
}  // namespace detail

template <class T>
constexpr MessageTypeId MessageTypeOf() {
    return &detail::kMessageTypeKey<std::remove_cvref_t<T>>;
}

// "Namespace.Type" of a message type, for error texts; "none" for none.
std::string MessageTypeName(MessageTypeId type);

}  // namespace MorvaneEvent
