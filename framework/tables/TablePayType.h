/*
 * Declares the pay type rows, which the table reader fills through Fields(), and an enum view of
 * their Id.
 */
#pragma once
// Rows of the configuration table "payType".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

enum class EnumPayType : int { ByIAP = 1, ByDiamond = 2, ByVideo = 3 };

struct TablePayType : ITableValue {
    int Id = 0;
    std::string Name;
    std::string EnumName;

    // Uses Id alone: 2 gives ByDiamond, while the default 0 equals no enumerator, so a switch
    // needs a fallback.
    EnumPayType __Enum() const { return static_cast<EnumPayType>(Id); }

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TablePayType::Id},
            TableField{"Name", &TablePayType::Name},
            TableField{"EnumName", &TablePayType::EnumName});
    }
};

class TableListPayType : public Table<TablePayType> {};

}  // namespace Morvane::Excel2Json::Export
