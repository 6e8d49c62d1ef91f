/*
 * Holds a product row that is identified by text instead of a number, and names its columns for
 * the reader.
 */
#pragma once
// Rows of the configuration table "iapProduct".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

struct TableIapProduct : ITableValue {
    // The key of this table: look-ups go through the text index "productID", spelled with a small
    // p, while the column itself is "ProductID".
    std::string ProductID;
    std::string ProductName;
    std::string ProductDesc;
    // A whole number, so a fraction cannot be represented.
    int Price = 0;

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"ProductID", &TableIapProduct::ProductID},
            TableField{"ProductName", &TableIapProduct::ProductName},
            TableField{"ProductDesc", &TableIapProduct::ProductDesc},
            TableField{"Price", &TableIapProduct::Price});
    }
};

class TableListIapProduct : public Table<TableIapProduct> {};

}  // namespace Morvane::Excel2Json::Export
