#pragma once
// Small dense ids for C++ types, handed out on first use (by the static type or by the type of an
// object at run time; both give the same id). Look-ups by type compare ids instead of casting.
// Ids are valid for one run of the process; nothing stores them.
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

using TypeId = std::uint32_t;

namespace detail {
// The id of a type; 0 is never handed out.
TypeId TypeIdFor(const std::type_info& type);
}  // namespace detail

template <class T>
TypeId TypeIdOf() {
    static const TypeId id = detail::TypeIdFor(typeid(std::remove_cv_t<T>));
    return id;
}

}  // namespace engine
