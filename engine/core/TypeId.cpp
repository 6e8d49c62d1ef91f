#include "engine/core/TypeId.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine::detail {

TypeId TypeIdFor(const std::type_info& type) {
    // Function statics of other threads may ask first (asset workers); the lock is held only here.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, TypeId> ids;
    std::lock_guard lock(mutex);
    auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<TypeId>(ids.size() + 1));
    return it->second;
}

}  // namespace engine::detail
