#pragma once
// Rows of the configuration table "onlineReward".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

struct TableRewardType;

struct TableOnlineReward : ITableValue {
    int Id = 0;
    int ReceiveTime = 0;
    std::string Reward;
    int Num = 0;
    std::string Icon;

    // The "rewardType" row whose "name" is Reward; none for a blank key.
    const TableRewardType* __Reward() const;

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableOnlineReward::Id},
            TableField{"ReceiveTime", &TableOnlineReward::ReceiveTime},
            TableField{"Reward", &TableOnlineReward::Reward},
            TableField{"Num", &TableOnlineReward::Num},
            TableField{"Icon", &TableOnlineReward::Icon});
    }
};

class TableListOnlineReward : public Table<TableOnlineReward> {};

}  // namespace Morvane::Excel2Json::Export
