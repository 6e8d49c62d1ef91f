#pragma once
// Meta-game configuration the runner side reads: where hidden objects are parked.
#include <glm/vec3.hpp>

namespace Brivo {

class GameConfig {
public:
    static inline const glm::vec3 FarawayPosition{10000.0f, 10000.0f, 10000.0f};
};

}  // namespace Brivo
