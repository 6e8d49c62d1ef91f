#pragma once
// Names of C++ types as the framework prints them: namespaces joined by "." as the game's other
// type names are ("MorvaneEntitySystem.World"), and the short name without namespaces ("World"),
// which names the scene objects of created singletons.
#include <string>
#include <typeinfo>

namespace MorvaneUtils {

std::string FullTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& FullTypeNameOf() {
    static const std::string name = FullTypeName(typeid(T));
    return name;
}

template <class T>
const std::string& ShortTypeNameOf() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

}  // namespace MorvaneUtils
