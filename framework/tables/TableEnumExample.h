/*
 * Holds rows whose Id doubles as the number of an enumerator, so a row found by key can be turned
 * into an EnumEnumExample.
 */
#pragma once
// Rows of the configuration table "enumExample".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

enum class EnumEnumExample : int { Weapon = 1, Armor = 2, Accessory = 3, Belt = 4 };

struct TableEnumExample : ITableValue {
    int Id = 0;
    std::string Name;
    std::string EnumName;

    // Uses Id alone; Name and EnumName are not consulted. Id 2 gives Armor, while 0 (a fresh row)
    // or 5 gives a value that matches no enumerator, so a switch over the result needs a default.
    EnumEnumExample __Enum() const { return static_cast<EnumEnumExample>(Id); }

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableEnumExample::Id},
            TableField{"Name", &TableEnumExample::Name},
            TableField{"EnumName", &TableEnumExample::EnumName});
    }
};

class TableListEnumExample : public Table<TableEnumExample> {};

}  // namespace Morvane::Excel2Json::Export
