#pragma once
// The jobs of the key-value tables. Table names come only from the fixed pair of KeyValue; every
// other value is a bound parameter.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "playerdata/db/Job.h"
#include "playerdata/db/KeyValue.h"

namespace Varnel::Database {

class ReadKeyValue : public Job {
public:
    std::string_view getStatement() const override;
    void _writeValues() override;
    void _readValues() override;

    std::vector<std::shared_ptr<KeyValue>> listData;

private:
    friend class Job;
    ReadKeyValue(std::string table, std::int64_t accountId);
    std::string table_;
    std::int64_t accountId_;
    std::string statement_;
};

class CreateKeyValue : public Job {
public:
    std::string_view getStatement() const override;
    void _writeValues() override;

    // The entry whose rowid the callback fills in (main thread only).
    std::shared_ptr<KeyValue> entry;

private:
    friend class Job;
    CreateKeyValue(std::shared_ptr<KeyValue> kv, std::int64_t accountId);
    std::string key_;
    std::int64_t accountId_;
};

class UpdateKeyValue : public Job {
public:
    std::string_view getStatement() const override;
    void _writeValues() override;

private:
    friend class Job;
    UpdateKeyValue(const KeyValue& kv, std::string table);
    std::string table_;
    std::string key_;
    std::string value_;
    std::int64_t rowid_;
};

}  // namespace Varnel::Database
