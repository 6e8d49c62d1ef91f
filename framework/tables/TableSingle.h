#pragma once
// Rows of the configuration table "single".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

struct TableRewardType;

struct TableSingle : ITableValue {
    int Id = 0;
    std::string Name;
    std::string Reward;
    int Num = 0;
    std::string Icon;

    // The "rewardType" row whose "name" is Reward; none for a blank key.
    const TableRewardType* __Reward() const;

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableSingle::Id},
            TableField{"Name", &TableSingle::Name},
            TableField{"Reward", &TableSingle::Reward},
            TableField{"Num", &TableSingle::Num},
            TableField{"Icon", &TableSingle::Icon});
    }
};

class TableListSingle : public Table<TableSingle> {};

}  // namespace Morvane::Excel2Json::Export
