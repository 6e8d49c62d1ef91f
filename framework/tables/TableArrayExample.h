/*
 * Holds one row with a list column for each of six element types, next to an int and a text
 * column, and lists the columns by name for the reader.
 */
#pragma once
// Rows of the configuration table "arrayExample".
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

struct TableArrayExample : ITableValue {
    int Id = 0;
    std::string Name;
    std::vector<int> IntArray;
    // Single precision, unlike DoubleArray; a value such as 0.1 is rounded differently in the two.
    std::vector<float> FloatArray;
    // std::vector<bool> packs its elements, so code generic over the lists cannot bind a bool& to
    // one of them.
    std::vector<bool> BoolArray;
    std::vector<std::string> StringArray;
    // 64-bit elements, for values beyond the range of IntArray.
    std::vector<std::int64_t> LongArray;
    std::vector<double> DoubleArray;

    // Reading is derived from this list, so a new member also needs an entry here.
    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableArrayExample::Id},
            TableField{"Name", &TableArrayExample::Name},
            TableField{"IntArray", &TableArrayExample::IntArray},
            TableField{"FloatArray", &TableArrayExample::FloatArray},
            TableField{"BoolArray", &TableArrayExample::BoolArray},
            TableField{"StringArray", &TableArrayExample::StringArray},
            TableField{"LongArray", &TableArrayExample::LongArray},
            TableField{"DoubleArray", &TableArrayExample::DoubleArray});
    }
};

class TableListArrayExample : public Table<TableArrayExample> {};

}  // namespace Morvane::Excel2Json::Export
