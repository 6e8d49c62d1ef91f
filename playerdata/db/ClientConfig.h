#pragma once
#include <cstdint>
#include <string>

namespace Varnel::Database {

// One row of the "ClientConfig" table. The game reads none of the configurations.
class ClientConfig {
public:
    static constexpr const char* translations = "Translations";
    static constexpr const char* dailyEvent = "DailyEvent";
    static constexpr const char* specialEvent = "SpecialEvent";

    std::int64_t rowid = 0;
    std::int16_t version = 0;
    std::int16_t id = 0;
    std::string name;
    std::string data;
    std::uint8_t _applied = 0;
};

}  // namespace Varnel::Database
