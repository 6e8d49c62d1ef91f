/*
 * Builds the statements that read, insert and update key-value rows, and binds their values from
 * copies taken when the job is made. In the read and insert jobs accountId 0 leaves the account
 * out of both the text and the binds, so these two choices must stay in step.
 */
#include "playerdata/db/KeyValueJobs.h"

namespace Varnel::Database {

ReadKeyValue::ReadKeyValue(std::string table, std::int64_t accountId)
    : Job(ID::ReadKeyValue, true), table_(std::move(table)), accountId_(accountId) {
    if (!KeyValue::IsKeyValueTable(table_)) return;  // no statement: the job fails to prepare
    // For KeyValUser and account 7 this ends in "FROM KeyValUser WHERE accountId = ?;".
    statement_ = "SELECT rowid, key, value FROM " + table_ + (accountId_ == 0 ? ";" : " WHERE accountId = ?;");
}

std::string_view ReadKeyValue::getStatement() const { return statement_; }

void ReadKeyValue::_writeValues() {
    if (accountId_ != 0) writeInt64(accountId_);
}

void ReadKeyValue::_readValues() {
    auto kv = std::make_shared<KeyValue>();
    kv->rowid = readInt64();
    kv->key = readString();
    if (nextColumnIsNull()) {
        // The value stays absent, which is distinct from an empty text; the cursor still has to
        // pass the column.
        ++cursor_;
    } else {
        kv->value = readString();
    }
    listData.push_back(std::move(kv));
}

// kv must not be null: its key is copied here, so later changes to the entry do not reach the
// insert.
CreateKeyValue::CreateKeyValue(std::shared_ptr<KeyValue> kv, std::int64_t accountId)
    : Job(ID::CreateKeyValue, false), entry(std::move(kv)), key_(entry->key), accountId_(accountId) {
    returnRowid = -1;
}

std::string_view CreateKeyValue::getStatement() const {
    if (accountId_ == 0) return "INSERT INTO KeyValDevice (key, value) VALUES (?, '');";
    return "INSERT INTO KeyValUser (accountId, key, value) VALUES (?, ?, '');";
}

void CreateKeyValue::_writeValues() {
    if (accountId_ != 0) writeInt64(accountId_);
    writeString(key_);
}

UpdateKeyValue::UpdateKeyValue(const KeyValue& kv, std::string table)
    : Job(ID::UpdateKeyValue, false),
      table_(std::move(table)),
      key_(kv.key),
      value_(kv.value.value_or(std::string())),
      rowid_(kv.rowid) {}

std::string_view UpdateKeyValue::getStatement() const {
    if (table_ == KeyValue::tableKeyValDevice) return "UPDATE KeyValDevice SET key = ?, value = ? WHERE rowid = ?;";
    if (table_ == KeyValue::tableKeyValUser) return "UPDATE KeyValUser SET key = ?, value = ? WHERE rowid = ?;";
    // Any other table gives empty text, from which SQLite makes no statement.
    return {};
}

void UpdateKeyValue::_writeValues() {
    writeString(key_);
    writeString(value_);
    writeInt64(rowid_);
}

}  // namespace Varnel::Database
