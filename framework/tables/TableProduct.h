#pragma once
// Rows of the configuration table "product".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

struct TableIapProduct;
struct TablePayType;
struct TableProductSubType;
struct TableProductTab;
struct TableShippingBehaviour;

struct TableProduct : ITableValue {
    std::string Name;
    std::string PayType;
    std::string IapProduct;
    int CostDiamond = 0;
    bool Vaild = false;
    int Priority = 0;
    int OffPercentNumber = 0;
    std::string Tab;
    std::string SubType;
    std::string LocalizeID;
    std::string ShortDescLocalizeID;
    std::string DescLocalizeID;
    std::string CaptionLocalizeID;
    std::string Icon;
    std::string BgIcon;
    std::string Behaviour;
    std::string Arg1;
    std::string Arg2;
    std::string Arg3;

    // The "payType" row whose "name" is PayType; none for a blank key.
    const TablePayType* __PayType() const;
    // The "iapProduct" row whose "productID" is IapProduct; none for a blank key.
    const TableIapProduct* __IapProduct() const;
    // The "productTab" row whose "name" is Tab; none for a blank key.
    const TableProductTab* __Tab() const;
    // The "productSubType" row whose "name" is SubType; none for a blank key.
    const TableProductSubType* __SubType() const;
    // The "shippingBehaviour" row whose "name" is Behaviour; none for a blank key.
    const TableShippingBehaviour* __Behaviour() const;

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Name", &TableProduct::Name},
            TableField{"PayType", &TableProduct::PayType},
            TableField{"IapProduct", &TableProduct::IapProduct},
            TableField{"CostDiamond", &TableProduct::CostDiamond},
            TableField{"Vaild", &TableProduct::Vaild},
            TableField{"Priority", &TableProduct::Priority},
            TableField{"OffPercentNumber", &TableProduct::OffPercentNumber},
            TableField{"Tab", &TableProduct::Tab},
            TableField{"SubType", &TableProduct::SubType},
            TableField{"LocalizeID", &TableProduct::LocalizeID},
            TableField{"ShortDescLocalizeID", &TableProduct::ShortDescLocalizeID},
            TableField{"DescLocalizeID", &TableProduct::DescLocalizeID},
            TableField{"CaptionLocalizeID", &TableProduct::CaptionLocalizeID},
            TableField{"Icon", &TableProduct::Icon},
            TableField{"BgIcon", &TableProduct::BgIcon},
            TableField{"Behaviour", &TableProduct::Behaviour},
            TableField{"Arg1", &TableProduct::Arg1},
            TableField{"Arg2", &TableProduct::Arg2},
            TableField{"Arg3", &TableProduct::Arg3});
    }
};

class TableListProduct : public Table<TableProduct> {};

}  // namespace Morvane::Excel2Json::Export
