#pragma once
// Random picks from lists with the engine's random generator, and splitting into groups.
#include <optional>
#include <span>
#include <vector>

#include "core/extensions/ArrayExtension.h"

namespace Brivo {

class ListExtension {
public:
    template <class T>
    static const T& RandomOne(const std::vector<T>& list) {
        return ArrayExtension::RandomOne(std::span<const T>(list));
    }
    template <class T>
    static std::optional<T> RandomOneOrDefault(const std::vector<T>* list) {
        if (!list) return std::nullopt;
        return ArrayExtension::RandomOneOrDefault(std::span<const T>(*list));
    }
    // Groups of `itemCount` items in order, the last one shorter; no groups for a count below 1.
    template <class T>
    static std::vector<std::vector<T>> SplitToGroup(const std::vector<T>& target, int itemCount) {
        std::vector<std::vector<T>> groups;
        if (itemCount < 1) return groups;
        for (std::size_t i = 0; i < target.size(); ++i) {
            if (i % static_cast<std::size_t>(itemCount) == 0) groups.emplace_back();
            groups.back().push_back(target[i]);
        }
        return groups;
    }
};

}  // namespace Brivo
