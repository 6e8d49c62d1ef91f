#pragma once
// Rows of the configuration table "map".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"
#include "framework/tables/TableItems.h"

namespace Morvane::Excel2Json::Export {

struct TableRewardType;
struct TableTaskType;

struct TableMap : ITableValue {
    int Id = 0;
    std::string Name;
    std::string Chapter;
    std::string Icon;
    std::string LevelName;
    std::string TaskType;
    std::string TaskIcon;
    std::string TaskName;
    std::string Reward1;
    int Arg1 = 0;
    std::string Reward2;
    int Arg2 = 0;
    std::string TaskExplain;
    TableItemTask Task;

    // The "taskType" row whose "name" is TaskType; none for a blank key.
    const TableTaskType* __TaskType() const;
    // The "rewardType" row whose "name" is Reward1; none for a blank key.
    const TableRewardType* __Reward1() const;
    // The "rewardType" row whose "name" is Reward2; none for a blank key.
    const TableRewardType* __Reward2() const;

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableMap::Id},
            TableField{"Name", &TableMap::Name},
            TableField{"Chapter", &TableMap::Chapter},
            TableField{"Icon", &TableMap::Icon},
            TableField{"LevelName", &TableMap::LevelName},
            TableField{"TaskType", &TableMap::TaskType},
            TableField{"TaskIcon", &TableMap::TaskIcon},
            TableField{"TaskName", &TableMap::TaskName},
            TableField{"Reward1", &TableMap::Reward1},
            TableField{"Arg1", &TableMap::Arg1},
            TableField{"Reward2", &TableMap::Reward2},
            TableField{"Arg2", &TableMap::Arg2},
            TableField{"TaskExplain", &TableMap::TaskExplain},
            TableField{"Task", &TableMap::Task});
    }
};

class TableListMap : public Table<TableMap> {};

}  // namespace Morvane::Excel2Json::Export
