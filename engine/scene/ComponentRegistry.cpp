/*
 * Keeps the table of component types by name, plus an index from C++ type to name, so a lookup by
 * type goes through the name to the same entry.
 */
#include "engine/scene/ComponentRegistry.h"

#include <map>
#include <unordered_map>

namespace engine {
namespace {
struct Registry {
    std::map<std::string, ComponentTypeEntry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameOf;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

ComponentTypeEntry& ComponentRegistry::Register(std::string name, std::type_index type,
                                                std::function<std::unique_ptr<Component>()> create) {
    Registry& r = R();
    // A name registered again reuses its entry in place, so pointers from Find stay valid. The
    // field lists are cleared because ComponentTypeBuilder appends to them and would otherwise
    // double each field.
    ComponentTypeEntry& e = r.byName[name];
    e.name = name;
    e.type = type;
    e.create = std::move(create);
    e.fields.clear();
    e.copies.clear();
    r.nameOf[type] = name;
    return e;
}

const ComponentTypeEntry* ComponentRegistry::Find(std::string_view name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : &it->second;
}

const ComponentTypeEntry* ComponentRegistry::Find(std::type_index type) {
    auto it = R().nameOf.find(type);
    return it == R().nameOf.end() ? nullptr : Find(it->second);
}

std::vector<const ComponentTypeEntry*> ComponentRegistry::All() {
    std::vector<const ComponentTypeEntry*> out;
    for (auto& [k, e] : R().byName) out.push_back(&e);
    return out;
}

}  // namespace engine
