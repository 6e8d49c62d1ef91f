#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Varnel::Database {

// One row of the "Accounts" table.
class AccountData {
public:
    std::int64_t rowid = 0;
    std::string name;
    std::string password;
    std::int64_t accountId = 0;
};

// The selected account; set by the database's start-up load.
extern std::shared_ptr<AccountData> selectedAccount;

}  // namespace Varnel::Database
