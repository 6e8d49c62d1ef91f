/*
 * Pairs an int Id with one text column and names both for the reader; the typed finder in
 * AllTables goes by Id.
 */
#pragma once
// Rows of the configuration table "attributesCofige".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

// The spelling "Cofige" recurs in the table name and in the AllTables members, so a rename has to
// cover them together.
struct TableAttributesCofige : ITableValue {
    int Id = 0;
    std::string AttributeIllustrate;

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableAttributesCofige::Id},
            TableField{"AttributeIllustrate", &TableAttributesCofige::AttributeIllustrate});
    }
};

class TableListAttributesCofige : public Table<TableAttributesCofige> {};

}  // namespace Morvane::Excel2Json::Export
