/*
 * Binds account fields to SQL columns and placeholders purely by position.
 */
#include "playerdata/db/AccountJobs.h"

namespace Varnel::Database {

void ReadAccounts::_readValues() {
    auto a = std::make_shared<AccountData>();
    a->rowid = readInt64();
    a->name = readString();
    a->password = readString();
    a->accountId = readInt64();
    listData.push_back(std::move(a));
}

// The copy reads the member account because a is already moved from; account must be non-null and
// declared before values_.
CreateAccount::CreateAccount(std::shared_ptr<AccountData> a)
    : Job(ID::CreateAccount, false), account(std::move(a)), values_(*account) {
    returnRowid = -1;
}

void CreateAccount::_writeValues() {
    writeString(values_.name);
    writeString(values_.password);
    writeInt64(values_.accountId);
}

void UpdateAccount::_writeValues() {
    writeString(values_.name);
    writeString(values_.password);
    writeInt64(values_.accountId);
    // rowid goes last because it fills the WHERE placeholder.
    writeInt64(values_.rowid);
}

}  // namespace Varnel::Database
