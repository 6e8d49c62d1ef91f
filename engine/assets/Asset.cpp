/*
 * Readable type names for messages, made from the runtime's mangled names; a name that cannot be
 * demangled is returned as it is.
 */
#include "engine/assets/Asset.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace engine {
namespace {
std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string out = status == 0 && name ? std::string(name.get()) : std::string(mangled);
    // Drops the 8 characters of a leading "engine::" only.
    if (out.starts_with("engine::")) out.erase(0, 8);
    return out;
}
}  // namespace

std::string AssetType::displayName() const { return Demangle(type.name()); }

std::string AssetTypeName(const Asset& asset) { return Demangle(typeid(asset).name()); }

}  // namespace engine
