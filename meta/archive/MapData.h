#pragma once
#include <cstdint>
#include <string>

namespace Brivo {

// A level and the task value it asks for; not stored in the archive.
struct MapData {
    std::int32_t mapId = 0;
    std::string getPropValue;
};

}  // namespace Brivo
