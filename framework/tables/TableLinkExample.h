#pragma once
// Rows of the configuration table "linkExample".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

struct TableArrayExample;
struct TableEnumExample;
struct TableValueExample;

struct TableLinkExample : ITableValue {
    int Id = 0;
    std::string Name;
    std::string ValueExample;
    std::string ArrayExample;
    std::string EnumExample;

    // The "valueExample" row whose "name" is ValueExample; none for a blank key.
    const TableValueExample* __ValueExample() const;
    // The "arrayExample" row whose "name" is ArrayExample; none for a blank key.
    const TableArrayExample* __ArrayExample() const;
    // The "enumExample" row whose "name" is EnumExample; none for a blank key.
    const TableEnumExample* __EnumExample() const;

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableLinkExample::Id},
            TableField{"Name", &TableLinkExample::Name},
            TableField{"ValueExample", &TableLinkExample::ValueExample},
            TableField{"ArrayExample", &TableLinkExample::ArrayExample},
            TableField{"EnumExample", &TableLinkExample::EnumExample});
    }
};

class TableListLinkExample : public Table<TableLinkExample> {};

}  // namespace Morvane::Excel2Json::Export
