#pragma once
// One row of a key-value table ("KeyValDevice" or "KeyValUser").
#include <cstdint>
#include <optional>
#include <string>

namespace Varnel::Database {

class KeyValue {
public:
    static constexpr const char* tableKeyValDevice = "KeyValDevice";
    static constexpr const char* tableKeyValUser = "KeyValUser";

    // Whether `table` is one of the two key-value tables (the only table names put into statements).
    static bool IsKeyValueTable(const std::string& table) { return table == tableKeyValDevice || table == tableKeyValUser; }

    std::int64_t rowid = 0;  // 0: the row does not exist in the file yet
    std::string key;
    std::optional<std::string> value;
    std::uint8_t _changed = 0;
};

}  // namespace Varnel::Database
