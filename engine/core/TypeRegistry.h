#pragma once
// Creation of objects by class name: the game registers its types once, by full name
// ("MorvaneArchive.Binding") and short name ("Binding").
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct TypeInfo {
    std::string fullName;
    std::string shortName;
    std::function<std::unique_ptr<Object>()> create;
};

class TypeRegistry {
public:
    static void Register(TypeInfo info);
    // By full name first, then by short name; nullptr when unknown.
    static const TypeInfo* Find(const std::string& name);
    static std::unique_ptr<Object> Create(const std::string& name);
    // Forgets the type of that full name (tests, soft restart); false when none was registered.
    static bool Unregister(const std::string& fullName);
    static std::vector<const TypeInfo*> All();
};

template <class T>
void RegisterType(std::string fullName) {
    const auto dot = fullName.find_last_of('.');
    std::string shortName = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    TypeRegistry::Register({std::move(fullName), std::move(shortName), [] { return std::make_unique<T>(); }});
}

}  // namespace engine
