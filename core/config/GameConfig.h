#pragma once
// Game-wide constants and the few start-up flags.
#include <cstdint>

#include <glm/vec3.hpp>

namespace Brivo {

class GameConfig {
public:
    static inline bool DebugApiLog = true;
    // Set at start-up: less than 2500 MB of system memory.
    static inline bool IsLowDevice = false;
    static inline const glm::vec3 FarawayPosition{10000.0f, 10000.0f, 10000.0f};
    static constexpr std::int64_t SHOP_FREE_START_OFFSET_SECOND = 14400;
    static constexpr std::int64_t DAILY_TASK_START_OFFSET_SECOND = 0;
    static constexpr int FireBaseVersion = 137300;
    // True on the test channel.
    static bool IsDebugUser();
};

}  // namespace Brivo
