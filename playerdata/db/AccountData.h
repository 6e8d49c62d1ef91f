#pragma once
#include <cstdint>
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

}  // namespace Varnel::Database
