/*
 * Declares a row with one column for each of several scalar types, so loading it passes through
 * the boolean, integer, floating-point and text rules of ReadValue.
 */
#pragma once
// Rows of the configuration table "valueExample".
#include <cstdint>
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

struct TableValueExample : ITableValue {
    int Id = 0;
    std::string Name;
    int IntValue = 0;
    float FloatValue = 0.0f;
    // Takes JSON true or false only; 0, 1 and null are refused.
    bool BoolValue = false;
    std::string StringValue;
    // Holds values an int column refuses, such as 3000000000; IntValue stops at 2147483647.
    std::int64_t LongValue = 0;
    double DoubleValue = 0.0;

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableValueExample::Id},
            TableField{"Name", &TableValueExample::Name},
            TableField{"IntValue", &TableValueExample::IntValue},
            TableField{"FloatValue", &TableValueExample::FloatValue},
            TableField{"BoolValue", &TableValueExample::BoolValue},
            TableField{"StringValue", &TableValueExample::StringValue},
            TableField{"LongValue", &TableValueExample::LongValue},
            TableField{"DoubleValue", &TableValueExample::DoubleValue});
    }
};

class TableListValueExample : public Table<TableValueExample> {};

}  // namespace Morvane::Excel2Json::Export
