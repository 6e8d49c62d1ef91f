/*
 * Defines a read, an insert and an update whose column order must match the read and write
 * methods. The job ID is passed in by whoever makes the job rather than fixed by the class.
 */
#pragma once
// The jobs of the "ClientConfig" table.
#include <memory>
#include <string>
#include <vector>

#include "playerdata/db/ClientConfig.h"
#include "playerdata/db/Job.h"

namespace Varnel::Database {

class ReadClientConfig : public Job {
public:
    std::string_view getStatement() const override { return "SELECT rowid, version, id, name, data FROM ClientConfig;"; }
    void _readValues() override;

    std::vector<std::shared_ptr<ClientConfig>> listData;

private:
    friend class Job;
    explicit ReadClientConfig(ID kind) : Job(kind, true) {}
};

class CreateClientConfig : public Job {
public:
    std::string_view getStatement() const override {
        return "INSERT INTO ClientConfig (version, id, name, data) VALUES(?, ?, ?, ?);";
    }
    void _writeValues() override;

    std::shared_ptr<ClientConfig> config;  // gets the row id in the callback (main thread)

private:
    friend class Job;
    CreateClientConfig(std::shared_ptr<ClientConfig> c, ID kind);
    // Must stay declared after config, because the constructor initialises it from that member.
    ClientConfig values_;
};

class UpdateClientConfig : public Job {
public:
    std::string_view getStatement() const override {
        // Rows are matched by name, not rowid: every row with that name is changed, and none when
        // the name is absent.
        return "UPDATE ClientConfig SET version = ?, id = ?, data = ? WHERE name = ?;";
    }
    void _writeValues() override;

private:
    friend class Job;
    UpdateClientConfig(const ClientConfig& c, ID kind) : Job(kind, false), values_(c) {}
    ClientConfig values_;
};

}  // namespace Varnel::Database
