/*
 * Holds one row of purely numeric columns and names each of them for the reader. With no text
 * column to search by, AllTables offers just one typed finder for it, by int Id.
 */
#pragma once
// Rows of the configuration table "attributes".
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

struct TableAttributes : ITableValue {
    // Every column starts at zero, so a zero in a row cannot be told from a member that was never
    // set.
    int Id = 0;
    int Lv = 0;
    float Sensitivity = 0.0f;
    float JumpHeight = 0.0f;
    float DamageReduction = 0.0f;
    float Lucky = 0.0f;
    int Hp = 0;
    int Coin = 0;

    // Each name is tied to its member by hand. Swapping two members of the same type, such as Hp
    // and Coin, would still compile and exchange their values.
    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableAttributes::Id},
            TableField{"Lv", &TableAttributes::Lv},
            TableField{"Sensitivity", &TableAttributes::Sensitivity},
            TableField{"JumpHeight", &TableAttributes::JumpHeight},
            TableField{"DamageReduction", &TableAttributes::DamageReduction},
            TableField{"Lucky", &TableAttributes::Lucky},
            TableField{"Hp", &TableAttributes::Hp},
            TableField{"Coin", &TableAttributes::Coin});
    }
};

class TableListAttributes : public Table<TableAttributes> {};

}  // namespace Morvane::Excel2Json::Export
