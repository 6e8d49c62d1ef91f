/*
 * Declares product tab rows; the table reader fills them by column name, and __Enum() turns the
 * numeric Id into an EnumProductTab.
 */
#pragma once
// Rows of the configuration table "productTab".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

// The numbers have to agree with the Id column, because the conversion is a plain cast:
// renumbering Other to 3 would leave rows with Id 2 matching no enumerator.
enum class EnumProductTab : int { Diamond = 1, Other = 2 };

struct TableProductTab : ITableValue {
    int Id = 0;
    std::string Name;
    std::string EnumName;
    std::string LocalizeID;
    int Priority = 0;

    EnumProductTab __Enum() const { return static_cast<EnumProductTab>(Id); }

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableProductTab::Id},
            TableField{"Name", &TableProductTab::Name},
            TableField{"EnumName", &TableProductTab::EnumName},
            TableField{"LocalizeID", &TableProductTab::LocalizeID},
            TableField{"Priority", &TableProductTab::Priority});
    }
};

class TableListProductTab : public Table<TableProductTab> {};

}  // namespace Morvane::Excel2Json::Export
