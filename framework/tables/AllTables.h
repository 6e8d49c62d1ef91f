#pragma once
// The configuration tables, loaded once from the table document (see TableHelper):
//   {"map": {"Data": [{"Id": 0, ...}, ...], "IntKeys": {"id": {"0": 0, ...}}, "StringKeys": {}}, ...}
// One field per table; `Database` finds them by name. Look-ups of a table, column or key the
// registry lacks raise MorvaneUtils::KeyNotFoundError, except the Has forms and blank text keys of
// GetLink, which answer false or none.
//
// The registry that Initialize made current serves GetLink and the rows' link properties. A
// registry replaced by a newer one is kept for the rest of the process, so rows handed out
// earlier stay valid.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/tables/TableFormatError.h"
#include "framework/tables/TableIapProduct.h"
#include "framework/tables/TableShippingBehaviour.h"
#include "framework/tables/TableProduct.h"
#include "framework/tables/TableProductTab.h"
#include "framework/tables/TableProductSubType.h"
#include "framework/tables/TablePayType.h"
#include "framework/tables/TableOnlineReward.h"
#include "framework/tables/TableMap.h"
#include "framework/tables/TableTaskType.h"
#include "framework/tables/TableRewardType.h"
#include "framework/tables/TableValueExample.h"
#include "framework/tables/TableArrayExample.h"
#include "framework/tables/TableEnumExample.h"
#include "framework/tables/TableLinkExample.h"
#include "framework/tables/TableObjectExample.h"
#include "framework/tables/TableSingle.h"
#include "framework/tables/TableRole.h"
#include "framework/tables/TableAttributes.h"
#include "framework/tables/TableAttributesCofige.h"
#include "framework/tables/TableSkill.h"
#include "framework/tables/TablePropSkill.h"

namespace Morvane::Excel2Json::Export {

class AllTables : public std::enable_shared_from_this<AllTables> {
public:
    TableListIapProduct iapProduct;
    TableListShippingBehaviour shippingBehaviour;
    TableListProduct product;
    TableListProductTab productTab;
    TableListProductSubType productSubType;
    TableListPayType payType;
    TableListOnlineReward onlineReward;
    TableListMap map;
    TableListTaskType taskType;
    TableListRewardType rewardType;
    TableListValueExample valueExample;
    TableListArrayExample arrayExample;
    TableListEnumExample enumExample;
    TableListLinkExample linkExample;
    TableListObjectExample objectExample;
    TableListSingle single;
    TableListRole role;
    TableListAttributes attributes;
    TableListAttributesCofige attributesCofige;
    TableListSkill skill;
    TableListPropSkill propSkill;

    std::unordered_map<std::string, ITable*, TextHash, std::equal_to<>> Database;

    AllTables() = default;
    AllTables(const AllTables&) = delete;
    AllTables& operator=(const AllTables&) = delete;

    // Parses the document (TableFormatError when it is broken) and makes the result current.
    static std::shared_ptr<AllTables> Build(std::string_view json);
    // Makes this registry the current one and fills `Database` with the tables in declared order.
    void Initialize();
    static std::shared_ptr<AllTables> Current();

    // On the current registry; "未构建AllTable实例" when there is none.
    static const ITableValue* GetLink(std::string_view table, std::string_view column, std::string_view key);
    static const ITableValue* GetLink(std::string_view table, std::string_view column, int key);
    static std::vector<const ITableValue*> GetLink(std::string_view table, std::string_view column,
                                                   const std::vector<std::string>& keys);
    static std::vector<const ITableValue*> GetLink(std::string_view table, std::string_view column,
                                                   const std::vector<int>& keys);
    // Each row as T, or none where the row is of another type.
    template <class T, class K>
    static std::vector<const T*> GetLink(std::string_view table, std::string_view column, const std::vector<K>& keys) {
        std::vector<const T*> out;
        out.reserve(keys.size());
        for (const ITableValue* row : GetLink(table, column, keys)) out.push_back(dynamic_cast<const T*>(row));
        return out;
    }

    // The same on this registry.
    const ITableValue* GetLinkTableValue(std::string_view table, std::string_view column, std::string_view key) const;
    const ITableValue* GetLinkTableValue(std::string_view table, std::string_view column, int key) const;
    std::vector<const ITableValue*> GetLinkTableValue(std::string_view table, std::string_view column,
                                                      const std::vector<std::string>& keys) const;
    std::vector<const ITableValue*> GetLinkTableValue(std::string_view table, std::string_view column,
                                                      const std::vector<int>& keys) const;
    template <class T, class K>
    std::vector<const T*> GetLinkTableValue(std::string_view table, std::string_view column,
                                            const std::vector<K>& keys) const {
        std::vector<const T*> out;
        out.reserve(keys.size());
        for (const ITableValue* row : GetLinkTableValue(table, column, keys)) out.push_back(dynamic_cast<const T*>(row));
        return out;
    }

    const ITable& GetTable(std::string_view table) const;
    bool HasTable(std::string_view table) const;
    bool HasTableValue(std::string_view table, std::string_view column, std::string_view key) const;
    const ITableValue& GetTableValue(std::string_view table, std::string_view column, std::string_view key) const;
    const ITableValue& GetTableValue(std::string_view table, std::string_view column, int key) const;

    // Typed finders: the row of the key in the table's key index.
    const TableIapProduct& FindTableIapProductByProductID(std::string_view key) const;
    const TableShippingBehaviour& FindTableShippingBehaviourById(int key) const;
    const TableShippingBehaviour& FindTableShippingBehaviourByName(std::string_view key) const;
    const TableProduct& FindTableProductByName(std::string_view key) const;
    const TableProductTab& FindTableProductTabById(int key) const;
    const TableProductTab& FindTableProductTabByName(std::string_view key) const;
    const TableProductSubType& FindTableProductSubTypeById(int key) const;
    const TableProductSubType& FindTableProductSubTypeByName(std::string_view key) const;
    const TablePayType& FindTablePayTypeById(int key) const;
    const TablePayType& FindTablePayTypeByName(std::string_view key) const;
    const TableOnlineReward& FindTableOnlineRewardById(int key) const;
    const TableOnlineReward& FindTableOnlineRewardByReceiveTime(int key) const;
    const TableMap& FindTableMapById(int key) const;
    const TableTaskType& FindTableTaskTypeById(int key) const;
    const TableTaskType& FindTableTaskTypeByName(std::string_view key) const;
    const TableRewardType& FindTableRewardTypeById(int key) const;
    const TableRewardType& FindTableRewardTypeByName(std::string_view key) const;
    const TableValueExample& FindTableValueExampleById(int key) const;
    const TableValueExample& FindTableValueExampleByName(std::string_view key) const;
    const TableArrayExample& FindTableArrayExampleById(int key) const;
    const TableArrayExample& FindTableArrayExampleByName(std::string_view key) const;
    const TableEnumExample& FindTableEnumExampleById(int key) const;
    const TableEnumExample& FindTableEnumExampleByName(std::string_view key) const;
    const TableLinkExample& FindTableLinkExampleById(int key) const;
    const TableLinkExample& FindTableLinkExampleByName(std::string_view key) const;
    const TableObjectExample& FindTableObjectExampleById(int key) const;
    const TableObjectExample& FindTableObjectExampleByName(std::string_view key) const;
    const TableSingle& FindTableSingleById(int key) const;
    const TableSingle& FindTableSingleByName(std::string_view key) const;
    const TableRole& FindTableRoleById(int key) const;
    const TableRole& FindTableRoleByName(std::string_view key) const;
    const TableAttributes& FindTableAttributesById(int key) const;
    const TableAttributesCofige& FindTableAttributesCofigeById(int key) const;
    const TableSkill& FindTableSkillById(int key) const;
    const TablePropSkill& FindTablePropSkillById(int key) const;

    // Forgets the current registry and every replaced one (tests).
    static void ResetForTests();

private:
    void Register(const char* name, ITable& table);
};

}  // namespace Morvane::Excel2Json::Export
