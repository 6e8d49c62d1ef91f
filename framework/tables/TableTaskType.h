/*
 * Declares task type rows, filled by the table reader through Fields(), with an enum view of Id.
 */
#pragma once
// Rows of the configuration table "taskType".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

enum class EnumTaskType : int { None = 0, Chase = 1, GoldCup = 2, StarPower = 3, PlotFragments = 4, DoubleMode = 5 };

struct TableTaskType : ITableValue {
    int Id = 0;
    std::string Name;
    std::string EnumName;

    // Only Id counts, not EnumName: 3 gives StarPower, the default 0 gives None, and 6 gives a
    // value without a name.
    EnumTaskType __Enum() const { return static_cast<EnumTaskType>(Id); }

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableTaskType::Id},
            TableField{"Name", &TableTaskType::Name},
            TableField{"EnumName", &TableTaskType::EnumName});
    }
};

class TableListTaskType : public Table<TableTaskType> {};

}  // namespace Morvane::Excel2Json::Export
