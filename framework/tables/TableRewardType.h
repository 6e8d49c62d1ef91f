/*
 * Declares reward type rows, filled by the table reader through Fields(), with an enum view of Id.
 */
#pragma once
// Rows of the configuration table "rewardType".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

enum class EnumRewardType : int { None = 0, Coin = 1, Diamond = 2 };

struct TableRewardType : ITableValue {
    int Id = 0;
    std::string Name;
    std::string EnumName;

    // A cast of Id without a range check: 2 gives Diamond, and a row whose Id was absent reads as
    // None, because both are 0.
    EnumRewardType __Enum() const { return static_cast<EnumRewardType>(Id); }

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableRewardType::Id},
            TableField{"Name", &TableRewardType::Name},
            TableField{"EnumName", &TableRewardType::EnumName});
    }
};

class TableListRewardType : public Table<TableRewardType> {};

}  // namespace Morvane::Excel2Json::Export
