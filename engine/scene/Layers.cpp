/*
 * Keeps the layer names in one function-local array, searched from slot 0 up by name and indexed
 * directly by number.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, Layers::kCount>& Table() {
    static std::array<std::string, Layers::kCount> names{"Default"};
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    const auto& names = Table();
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Table()[layer];
}

void Layers::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return;
    Table()[layer] = std::move(name);
}

}  // namespace engine
