/*
 * Holds the registered types in one map for the whole process, keyed by full name, through which
 * they are found, listed and created. The pointers given out point into that map and hold until
 * their entry is unregistered.
 */
#include "engine/core/TypeRegistry.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, TypeInfo>& Types() {
    static std::map<std::string, TypeInfo> types;
    return types;
}
}  // namespace

void TypeRegistry::Register(TypeInfo info) {
    // Copied before the move below empties info; registering a full name again replaces its entry.
    std::string key = info.fullName;
    Types()[key] = std::move(info);
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& types = Types();
    if (auto it = types.find(name); it != types.end()) return &it->second;
    // Short names need not be unique: the first match in full-name order wins.
    for (auto& [key, info] : types)
        if (info.shortName == name) return &info;
    return nullptr;
}

std::unique_ptr<Object> TypeRegistry::Create(const std::string& name) {
    const TypeInfo* info = Find(name);
    return info ? info->create() : nullptr;
}

bool TypeRegistry::Unregister(const std::string& fullName) { return Types().erase(fullName) != 0; }

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [key, info] : Types()) out.push_back(&info);
    return out;
}

}  // namespace engine
