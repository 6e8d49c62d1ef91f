/*
 * Declares product sub-type rows that the table reader fills by matching JSON member names against
 * Fields(), plus an enum view of Id.
 */
#pragma once
// Rows of the configuration table "productSubType".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

enum class EnumProductSubType : int { Diamond = 1 };

struct TableProductSubType : ITableValue {
    int Id = 0;
    std::string Name;
    std::string EnumName;
    int Priority = 0;
    std::string LocalizeID;

    // EnumName plays no part here. Id 1 gives Diamond; other values, including the default 0,
    // still convert because the enum's underlying type is int, but equal no named value.
    EnumProductSubType __Enum() const { return static_cast<EnumProductSubType>(Id); }

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableProductSubType::Id},
            TableField{"Name", &TableProductSubType::Name},
            TableField{"EnumName", &TableProductSubType::EnumName},
            TableField{"Priority", &TableProductSubType::Priority},
            TableField{"LocalizeID", &TableProductSubType::LocalizeID});
    }
};

class TableListProductSubType : public Table<TableProductSubType> {};

}  // namespace Morvane::Excel2Json::Export
