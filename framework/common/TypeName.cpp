/*
 * Turns the mangled names of the C++ ABI into dotted ones, and derives the short form by cutting
 * off the namespace part.
 */
#include "framework/common/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace MorvaneUtils {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter. When it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string full = FullTypeName(type);
    // The last "." outside template arguments ends the namespace part.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(') ++depth;
        else if (c == '>' || c == ')') --depth;
        else if (c == '.' && depth == 0) start = i + 1;
    }
    // In "a.Box<b.Item>" only the first dot is at depth 0, so start is 2 and the result
    // "Box<b.Item>"; without any such dot the whole name is returned.
    return full.substr(start);
}

}  // namespace MorvaneUtils
