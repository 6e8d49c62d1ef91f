/*
 * Declares a row that mixes plain columns with structured ones; the table reader walks Fields()
 * and hands each listed member to ReadValue, which picks its rule from the member's type.
 */
#pragma once
// Rows of the configuration table "objectExample".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"
#include "framework/tables/TableItems.h"

namespace Morvane::Excel2Json::Export {

struct TableObjectExample : ITableValue {
    int Id = 0;
    std::string Name;
    TableItemVector3 Vector3;
    TableItemVector3Array Vector3Array;

    // ReadObject sees only the members listed here; one left out keeps its default.
    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableObjectExample::Id},
            TableField{"Name", &TableObjectExample::Name},
            TableField{"Vector3", &TableObjectExample::Vector3},
            TableField{"Vector3Array", &TableObjectExample::Vector3Array});
    }
};

class TableListObjectExample : public Table<TableObjectExample> {};

}  // namespace Morvane::Excel2Json::Export
