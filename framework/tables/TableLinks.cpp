/*
 * Resolves the link properties of the rows: each takes the key stored in its own row and looks it
 * up in another table of the current registry. The definitions sit here because the row headers
 * only forward-declare their targets, while the cast needs complete types. Nothing is cached, so a
 * row kept from a replaced registry links to rows of the newer one.
 */
#include "framework/tables/AllTables.h"

namespace Morvane::Excel2Json::Export {

namespace {

// T is given by the caller and K is deduced, which picks the text or int form of GetLink. A blank
// text key gives none; a non-blank key that is not in the index raises KeyNotFoundError.
template <class T, class K>
const T* Linked(const char* table, const char* column, const K& key) {
    // The cast passes none through and also gives none for a row of another type.
    return dynamic_cast<const T*>(AllTables::GetLink(table, column, key));
}

}  // namespace

const TablePayType* TableProduct::__PayType() const { return Linked<TablePayType>("payType", "name", PayType); }
// This table is indexed by "productID", not by "name" like the other targets of a product.
const TableIapProduct* TableProduct::__IapProduct() const { return Linked<TableIapProduct>("iapProduct", "productID", IapProduct); }
const TableProductTab* TableProduct::__Tab() const { return Linked<TableProductTab>("productTab", "name", Tab); }
const TableProductSubType* TableProduct::__SubType() const { return Linked<TableProductSubType>("productSubType", "name", SubType); }
const TableShippingBehaviour* TableProduct::__Behaviour() const { return Linked<TableShippingBehaviour>("shippingBehaviour", "name", Behaviour); }
const TableRewardType* TableOnlineReward::__Reward() const { return Linked<TableRewardType>("rewardType", "name", Reward); }
const TableTaskType* TableMap::__TaskType() const { return Linked<TableTaskType>("taskType", "name", TaskType); }
// Both rewards search the same table, so equal names in Reward1 and Reward2 give the same row.
const TableRewardType* TableMap::__Reward1() const { return Linked<TableRewardType>("rewardType", "name", Reward1); }
const TableRewardType* TableMap::__Reward2() const { return Linked<TableRewardType>("rewardType", "name", Reward2); }
const TableValueExample* TableLinkExample::__ValueExample() const { return Linked<TableValueExample>("valueExample", "name", ValueExample); }
const TableArrayExample* TableLinkExample::__ArrayExample() const { return Linked<TableArrayExample>("arrayExample", "name", ArrayExample); }
const TableEnumExample* TableLinkExample::__EnumExample() const { return Linked<TableEnumExample>("enumExample", "name", EnumExample); }
const TableRewardType* TableSingle::__Reward() const { return Linked<TableRewardType>("rewardType", "name", Reward); }
// The one link here that goes through an "id" index.
const TableSkill* TableRole::__SkillID() const { return Linked<TableSkill>("skill", "id", SkillID); }

}  // namespace Morvane::Excel2Json::Export
