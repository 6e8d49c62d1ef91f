#pragma once
// Random picks from arrays with the engine's random generator.
#include <optional>
#include <span>
#include <stdexcept>

#include "engine/platform/Random.h"

namespace Brivo {

class ArrayExtension {
public:
    // An empty array throws std::out_of_range.
    template <class T>
    static const T& RandomOne(std::span<const T> arr) {
        if (arr.empty()) throw std::out_of_range("RandomOne of an empty array");
        return arr[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(arr.size())))];
    }
    // Nothing for an empty array.
    template <class T>
    static std::optional<T> RandomOneOrDefault(std::span<const T> arr) {
        if (arr.empty()) return std::nullopt;
        return RandomOne(arr);
    }
};

}  // namespace Brivo
