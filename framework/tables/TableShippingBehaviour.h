/*
 * Declares shipping behaviour rows, which the table reader fills by column name, and an enum view
 * of their Id.
 */
#pragma once
// Rows of the configuration table "shippingBehaviour".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

enum class EnumShippingBehaviour : int { AddDiamond = 1 };

struct TableShippingBehaviour : ITableValue {
    int Id = 0;
    std::string Name;
    std::string EnumName;

    // Id 1 gives AddDiamond. The default 0 converts as well but equals no enumerator, so callers
    // must handle values outside the named ones.
    EnumShippingBehaviour __Enum() const { return static_cast<EnumShippingBehaviour>(Id); }

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableShippingBehaviour::Id},
            TableField{"Name", &TableShippingBehaviour::Name},
            TableField{"EnumName", &TableShippingBehaviour::EnumName});
    }
};

class TableListShippingBehaviour : public Table<TableShippingBehaviour> {};

}  // namespace Morvane::Excel2Json::Export
