#pragma once
// The project's table of the 32 layer names. Layer 0 is "Default"; the other slots are empty until
// the game names them (once, at start). Look-ups answer -1 or "" for what the table lacks.
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;

    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Main thread, before the names are looked up; an index outside 0..31 is ignored.
    static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
