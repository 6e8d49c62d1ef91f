/*
 * Pairs each SQL text with the method that reads its columns or writes its placeholders, so the
 * two must change together. Both write jobs bind from their own copy of the account, and the
 * private constructors leave job creation to the friend class Job.
 */
#pragma once
// The jobs of the "Accounts" table.
#include <memory>
#include <string>
#include <vector>

#include "playerdata/db/AccountData.h"
#include "playerdata/db/Job.h"

namespace Varnel::Database {

class ReadAccounts : public Job {
public:
    std::string_view getStatement() const override { return "SELECT rowid, name, password, accountId FROM Accounts;"; }
    void _readValues() override;

    // Grows by one entry per _readValues call.
    std::vector<std::shared_ptr<AccountData>> listData;

private:
    friend class Job;
    ReadAccounts() : Job(ID::ReadAccounts, true) {}
};

class CreateAccount : public Job {
public:
    std::string_view getStatement() const override {
        return "INSERT INTO Accounts (name, password, accountId) VALUES (?, ?, ?);";
    }
    void _writeValues() override;

    std::shared_ptr<AccountData> account;  // gets the row id in the callback (main thread)

private:
    friend class Job;
    explicit CreateAccount(std::shared_ptr<AccountData> a);
    // Taken at construction, so later changes to the shared account do not alter what is written.
    AccountData values_;
};

class UpdateAccount : public Job {
public:
    std::string_view getStatement() const override {
        return "UPDATE Accounts SET name = ?, password = ?, accountId = ? WHERE rowid = ?;";
    }
    void _writeValues() override;

private:
    friend class Job;
    explicit UpdateAccount(const AccountData& a) : Job(ID::UpdateAccount, false), values_(a) {}
    AccountData values_;
};

}  // namespace Varnel::Database
