#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Brivo {

// One map level's result in the meta archive.
struct GameLevelData {
    std::int32_t score = 0;
    std::int32_t star = 0;
    std::int32_t mapId = 0;
    std::optional<std::string> propValue;  // the level's task result as text

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("score", self.score);
        v("star", self.star);
        v("mapId", self.mapId);
        v("propValue", self.propValue);
    }
};

}  // namespace Brivo
