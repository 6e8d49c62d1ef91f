/*
 * Parses one JSON document into typed tables and publishes them as the current registry. Build
 * fills a new AllTables, then Initialize makes it current and enters each table in Database under
 * its name. The static GetLink calls start from the current registry and search Database by name,
 * while the Find methods read their own object's tables directly. Replaced registries are kept
 * alive, so rows already handed out stay valid after another Build.
 */
#include "framework/tables/AllTables.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonErrorText.h"
#include "framework/common/Errors.h"
#include "framework/tables/TableReader.h"

namespace Morvane::Excel2Json::Export {

namespace {

// Owner of every published registry. Readers hold plain references and pointers to rows, so these
// shared pointers are what keep that memory alive.
struct Registries {
    std::shared_ptr<AllTables> current;
    // Replaced registries: rows taken from them must not dangle.
    std::vector<std::shared_ptr<AllTables>> replaced;
};

// A function-local static is built on the first call, so it is ready even when other static
// initialisers use it.
Registries& State() {
    static Registries state;
    return state;
}

// The reference outlives a later Build, because the registry then moves to the replaced list;
// ResetForTests ends that protection.
const AllTables& CurrentOrThrow() {
    const auto& current = State().current;
    if (!current) throw MorvaneUtils::FrameworkError("未构建AllTable实例");
    return *current;
}

// True for an empty key, since the loop never runs, and for one such as " \t". A key like " 7" is
// not blank and is used untrimmed. Only these six ASCII characters count, so a full-width space
// makes a key non-blank.
bool IsBlank(std::string_view key) {
    for (char c : key)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
    return true;
}

// Looks up one member of the document and hands it to ReadTable along with its name. A missing
// member is passed on as JSON null, so how an absent table is treated is decided in ReadTable
// alone.
template <class Row>
void ReadNamed(const nlohmann::json& doc, const char* name, Table<Row>& table) {
    const nlohmann::json* member = detail::FindMember(doc, name);
    // A default-constructed json is null. Being a static, it can be bound by reference just like a
    // found member, so no table data is copied.
    static const nlohmann::json kAbsent;
    detail::ReadTable(name, member ? *member : kAbsent, table);
}

}  // namespace

// Publishing is the last step: if parsing or reading a table throws, the half-filled object is
// discarded and the current registry stays as it was.
std::shared_ptr<AllTables> AllTables::Build(std::string_view json) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        // The byte position of the parse error goes along with the source text so the message can
        // be built from both.
        throw TableFormatError("the table document is not valid JSON (" + engine::JsonErrorText(json, e.byte) + ")");
    }
    // Valid JSON such as [1, 2] gets past the parser but has no named members to read, so it is
    // refused here.
    if (!doc.is_object()) throw TableFormatError("the table document is not a JSON object");
    // Has to be owned by a shared_ptr before Initialize runs, because shared_from_this throws on
    // an object that has no such owner.
    auto out = std::make_shared<AllTables>();
    ReadNamed(doc, "iapProduct", out->iapProduct);
    ReadNamed(doc, "shippingBehaviour", out->shippingBehaviour);
    ReadNamed(doc, "product", out->product);
    ReadNamed(doc, "productTab", out->productTab);
    ReadNamed(doc, "productSubType", out->productSubType);
    ReadNamed(doc, "payType", out->payType);
    ReadNamed(doc, "onlineReward", out->onlineReward);
    ReadNamed(doc, "map", out->map);
    ReadNamed(doc, "taskType", out->taskType);
    ReadNamed(doc, "rewardType", out->rewardType);
    ReadNamed(doc, "valueExample", out->valueExample);
    ReadNamed(doc, "arrayExample", out->arrayExample);
    ReadNamed(doc, "enumExample", out->enumExample);
    ReadNamed(doc, "linkExample", out->linkExample);
    ReadNamed(doc, "objectExample", out->objectExample);
    ReadNamed(doc, "single", out->single);
    ReadNamed(doc, "role", out->role);
    ReadNamed(doc, "attributes", out->attributes);
    // This spelling is both the member name in the document and the Database key used in
    // Initialize, so lookups by name have to use it exactly.
    ReadNamed(doc, "attributesCofige", out->attributesCofige);
    ReadNamed(doc, "skill", out->skill);
    ReadNamed(doc, "propSkill", out->propSkill);
    out->Initialize();
    return out;
}

// Makes this object the current registry, retires the previous one and fills Database. A second
// call on the current registry changes nothing, since the same names get the same pointers.
void AllTables::Initialize() {
    Registries& state = State();
    auto self = shared_from_this();
    // After building A, B and C in turn, the replaced list holds A and B and C is current. The
    // comparison keeps a registry from being retired in favour of itself.
    if (state.current && state.current != self) state.replaced.push_back(std::move(state.current));
    state.current = std::move(self);
    // Each name is paired with a member of this same object, so the pointers in Database live
    // exactly as long as the tables do. A new table needs a line here as well as one in Build, or
    // lookups by name will not find it.
    Register("iapProduct", iapProduct);
    Register("shippingBehaviour", shippingBehaviour);
    Register("product", product);
    Register("productTab", productTab);
    Register("productSubType", productSubType);
    Register("payType", payType);
    Register("onlineReward", onlineReward);
    Register("map", map);
    Register("taskType", taskType);
    Register("rewardType", rewardType);
    Register("valueExample", valueExample);
    Register("arrayExample", arrayExample);
    Register("enumExample", enumExample);
    Register("linkExample", linkExample);
    Register("objectExample", objectExample);
    Register("single", single);
    Register("role", role);
    Register("attributes", attributes);
    Register("attributesCofige", attributesCofige);
    Register("skill", skill);
    Register("propSkill", propSkill);
}

// Stores the address and not a copy; registering a name again overwrites its pointer.
void AllTables::Register(const char* name, ITable& table) { Database[name] = &table; }

// Null until a registry has been published, and again after ResetForTests. The returned shared_ptr
// keeps its registry alive on its own.
std::shared_ptr<AllTables> AllTables::Current() { return State().current; }

// Row pointers and references obtained earlier dangle after this, unless the caller still holds a
// shared_ptr to their registry.
void AllTables::ResetForTests() {
    State().current.reset();
    State().replaced.clear();
}

// Searches whichever registry is current at the moment of the call, so the same arguments may give
// a different row after another Build. Without a registry it raises FrameworkError, even for a
// blank key.
const ITableValue* AllTables::GetLink(std::string_view table, std::string_view column, std::string_view key) {
    return CurrentOrThrow().GetLinkTableValue(table, column, key);
}
const ITableValue* AllTables::GetLink(std::string_view table, std::string_view column, int key) {
    return CurrentOrThrow().GetLinkTableValue(table, column, key);
}
std::vector<const ITableValue*> AllTables::GetLink(std::string_view table, std::string_view column,
                                                   const std::vector<std::string>& keys) {
    return CurrentOrThrow().GetLinkTableValue(table, column, keys);
}
std::vector<const ITableValue*> AllTables::GetLink(std::string_view table, std::string_view column,
                                                   const std::vector<int>& keys) {
    return CurrentOrThrow().GetLinkTableValue(table, column, keys);
}

const ITableValue* AllTables::GetLinkTableValue(std::string_view table, std::string_view column,
                                                std::string_view key) const {
    // A blank key means no link. It is tested before the table name, so a blank key gives nullptr
    // even when the table does not exist.
    if (IsBlank(key)) return nullptr;
    return &GetTable(table).Get(column, key);
}
// A number has no blank form, so 0 is looked up like any other key and the result is never
// nullptr.
const ITableValue* AllTables::GetLinkTableValue(std::string_view table, std::string_view column, int key) const {
    return &GetTable(table).Get(column, key);
}
// The result lines up with the keys by position: "a", "", "b" gives the row for a, nullptr, then
// the row for b. Callers have to check entries for nullptr. An exception for one key abandons the
// whole list.
std::vector<const ITableValue*> AllTables::GetLinkTableValue(std::string_view table, std::string_view column,
                                                             const std::vector<std::string>& keys) const {
    std::vector<const ITableValue*> out;
    out.reserve(keys.size());
    for (const std::string& key : keys) out.push_back(GetLinkTableValue(table, column, std::string_view(key)));
    return out;
}
std::vector<const ITableValue*> AllTables::GetLinkTableValue(std::string_view table, std::string_view column,
                                                             const std::vector<int>& keys) const {
    std::vector<const ITableValue*> out;
    out.reserve(keys.size());
    for (int key : keys) out.push_back(GetLinkTableValue(table, column, key));
    return out;
}

// The returned table belongs to this registry and is valid only as long as the registry is.
const ITable& AllTables::GetTable(std::string_view table) const {
    auto found = Database.find(table);
    if (found == Database.end())
        throw MorvaneUtils::KeyNotFoundError("no configuration table named \"" + std::string(table) + "\"");
    return *found->second;
}

bool AllTables::HasTable(std::string_view table) const { return Database.find(table) != Database.end(); }

bool AllTables::HasTableValue(std::string_view table, std::string_view column, std::string_view key) const {
    // HasTable comes first because GetTable throws for an unknown name; this way the answer is
    // simply false.
    return HasTable(table) && GetTable(table).Has(column, key);
}

// Unlike GetLinkTableValue, this gives a blank key no special meaning and passes it to the table
// as it is.
const ITableValue& AllTables::GetTableValue(std::string_view table, std::string_view column,
                                            std::string_view key) const {
    return GetTable(table).Get(column, key);
}
const ITableValue& AllTables::GetTableValue(std::string_view table, std::string_view column, int key) const {
    return GetTable(table).Get(column, key);
}

// The Find methods go straight to a member table with a fixed column name, bypassing Database.
// They answer from the object they are called on, which may be a replaced registry and not the
// current one.
const TableIapProduct& AllTables::FindTableIapProductByProductID(std::string_view key) const { return iapProduct.GetValue("productID", key); }
const TableShippingBehaviour& AllTables::FindTableShippingBehaviourById(int key) const { return shippingBehaviour.GetValue("id", key); }
const TableShippingBehaviour& AllTables::FindTableShippingBehaviourByName(std::string_view key) const { return shippingBehaviour.GetValue("name", key); }
const TableProduct& AllTables::FindTableProductByName(std::string_view key) const { return product.GetValue("name", key); }
const TableProductTab& AllTables::FindTableProductTabById(int key) const { return productTab.GetValue("id", key); }
const TableProductTab& AllTables::FindTableProductTabByName(std::string_view key) const { return productTab.GetValue("name", key); }
const TableProductSubType& AllTables::FindTableProductSubTypeById(int key) const { return productSubType.GetValue("id", key); }
const TableProductSubType& AllTables::FindTableProductSubTypeByName(std::string_view key) const { return productSubType.GetValue("name", key); }
const TablePayType& AllTables::FindTablePayTypeById(int key) const { return payType.GetValue("id", key); }
const TablePayType& AllTables::FindTablePayTypeByName(std::string_view key) const { return payType.GetValue("name", key); }
const TableOnlineReward& AllTables::FindTableOnlineRewardById(int key) const { return onlineReward.GetValue("id", key); }
// Searches the same table as the method above but by another column, so the number 3 here is
// matched against receiveTime and not id.
const TableOnlineReward& AllTables::FindTableOnlineRewardByReceiveTime(int key) const { return onlineReward.GetValue("receiveTime", key); }
const TableMap& AllTables::FindTableMapById(int key) const { return map.GetValue("id", key); }
const TableTaskType& AllTables::FindTableTaskTypeById(int key) const { return taskType.GetValue("id", key); }
const TableTaskType& AllTables::FindTableTaskTypeByName(std::string_view key) const { return taskType.GetValue("name", key); }
const TableRewardType& AllTables::FindTableRewardTypeById(int key) const { return rewardType.GetValue("id", key); }
const TableRewardType& AllTables::FindTableRewardTypeByName(std::string_view key) const { return rewardType.GetValue("name", key); }
const TableValueExample& AllTables::FindTableValueExampleById(int key) const { return valueExample.GetValue("id", key); }
const TableValueExample& AllTables::FindTableValueExampleByName(std::string_view key) const { return valueExample.GetValue("name", key); }
const TableArrayExample& AllTables::FindTableArrayExampleById(int key) const { return arrayExample.GetValue("id", key); }
const TableArrayExample& AllTables::FindTableArrayExampleByName(std::string_view key) const { return arrayExample.GetValue("name", key); }
const TableEnumExample& AllTables::FindTableEnumExampleById(int key) const { return enumExample.GetValue("id", key); }
const TableEnumExample& AllTables::FindTableEnumExampleByName(std::string_view key) const { return enumExample.GetValue("name", key); }
const TableLinkExample& AllTables::FindTableLinkExampleById(int key) const { return linkExample.GetValue("id", key); }
const TableLinkExample& AllTables::FindTableLinkExampleByName(std::string_view key) const { return linkExample.GetValue("name", key); }
const TableObjectExample& AllTables::FindTableObjectExampleById(int key) const { return objectExample.GetValue("id", key); }
const TableObjectExample& AllTables::FindTableObjectExampleByName(std::string_view key) const { return objectExample.GetValue("name", key); }
const TableSingle& AllTables::FindTableSingleById(int key) const { return single.GetValue("id", key); }
const TableSingle& AllTables::FindTableSingleByName(std::string_view key) const { return single.GetValue("name", key); }
const TableRole& AllTables::FindTableRoleById(int key) const { return role.GetValue("id", key); }
const TableRole& AllTables::FindTableRoleByName(std::string_view key) const { return role.GetValue("name", key); }
// This table and the three below can be searched here by id only.
const TableAttributes& AllTables::FindTableAttributesById(int key) const { return attributes.GetValue("id", key); }
const TableAttributesCofige& AllTables::FindTableAttributesCofigeById(int key) const { return attributesCofige.GetValue("id", key); }
const TableSkill& AllTables::FindTableSkillById(int key) const { return skill.GetValue("id", key); }
const TablePropSkill& AllTables::FindTablePropSkillById(int key) const { return propSkill.GetValue("id", key); }

}  // namespace Morvane::Excel2Json::Export
