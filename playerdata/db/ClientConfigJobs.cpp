/*
 * Moves configuration rows between ClientConfig objects and SQL statements, field by field in
 * statement order.
 */
#include "playerdata/db/ClientConfigJobs.h"

namespace Varnel::Database {

void ReadClientConfig::_readValues() {
    auto c = std::make_shared<ClientConfig>();
    c->rowid = readInt64();
    c->version = readInt16();
    c->id = readInt16();
    c->name = readString();
    c->data = readString();
    // _applied keeps its default 0, since the SELECT does not fetch it.
    listData.push_back(std::move(c));
}

CreateClientConfig::CreateClientConfig(std::shared_ptr<ClientConfig> c, ID kind)
    : Job(kind, false), config(std::move(c)), values_(*config) {
    returnRowid = -1;
}

void CreateClientConfig::_writeValues() {
    writeInt16(values_.version);
    writeInt16(values_.id);
    writeString(values_.name);
    writeString(values_.data);
}

void UpdateClientConfig::_writeValues() {
    writeInt16(values_.version);
    writeInt16(values_.id);
    // data comes before name here, unlike in the INSERT, because name fills the WHERE placeholder.
    writeString(values_.data);
    writeString(values_.name);
}

}  // namespace Varnel::Database
