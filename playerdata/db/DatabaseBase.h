#pragma once
// The local database component: it owns the SQLite connection to "Lokset.sqlite" in the persistent
// data folder and one worker thread that runs queued SQL jobs. Other code reaches it only through
// jobs: queue one (or an array as one transaction) from any thread, or run one synchronously; each
// frame the main thread takes the finished jobs back and runs their callbacks.
//
// The worker wakes on a manual-reset event set by every queueing, or every 500 ms; within one pass
// it runs the transactions it took before the single jobs, and a job's code is final before the job
// is handed back. Shutdown stops the worker with a bounded wait and an interrupt, never by force, and
// closes the connection only once no thread uses it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "playerdata/db/AccountData.h"
#include "playerdata/db/ClientConfig.h"
#include "playerdata/db/DatabaseWorker.h"
#include "playerdata/db/Job.h"
#include "playerdata/db/SettingSave.h"

namespace Varnel::Database {

class ReadSaveData;

class DatabaseBase : public engine::Component {
public:
    using Job = Varnel::Database::Job;
    using SettingSave = Varnel::Database::SettingSave;

    static constexpr const char* kFileName = "Lokset.sqlite";

    DatabaseBase();
    ~DatabaseBase() override;

    static engine::Ref<DatabaseBase> _instance;

    SQLite& db() { return worker_->db; }
    std::string filepath;
    bool startupDone() const { return worker_->startupDone.load(); }
    std::int32_t startupError() const { return worker_->startupError.load(); }
    std::vector<std::shared_ptr<ClientConfig>> listClientconfig;
    // When true, quit and destroy leave the shutdown to the player-data owner.
    bool applicationQuitExternalControl = false;
    std::vector<std::shared_ptr<AccountData>> listAccounts;
    std::unique_ptr<SettingSave> settingsDevice;

    // Queueing, from any thread; each returns at once.
    void executeAsync(Job::Ptr job);
    void executeAsync(std::vector<Job::Ptr> jobs);
    Job::Ptr executeAsync(const std::string& statement);

    // Synchronous execution on the calling thread under the connection's lock.
    bool executeNonSelect(Job& job, bool setDone);
    bool executeSelect(Job& job, bool setDone);
    bool executeNonSelect(const std::string& statement);

    // Main thread: the hand-back of finished jobs; called every frame.
    void checkFinishedJobs();
    bool allJobsDone() const { return worker_->allJobsDone(); }

    void shutdown();
    void shutdownExternal();

    // Accounts and client configurations.
    Job::Ptr loadAccounts(bool executeAutomatically);
    Job::Ptr createAccount(std::shared_ptr<AccountData> account, bool executeAutomatically);
    Job::Ptr updateAccount(const AccountData& account, bool executeAutomatically);
    Job::Ptr saveAccount(const AccountData& account, bool executeAutomatically);
    void selectAccount(std::int64_t accountId);
    Job::Ptr loadClientConfigs(bool executeAutomatically);
    Job::Ptr createClientconfig(std::shared_ptr<ClientConfig> config, bool executeAutomatically);
    Job::Ptr updateClientconfig(const ClientConfig& config, bool executeAutomatically);
    std::shared_ptr<ClientConfig> findClientConfig(const std::string& name) const;

    static void JobDone_CreateKeyValue(Job& job);

    // Moves a stored save that the slot store refused into SaveDataRejected, synchronously, before
    // anything can overwrite it. Answers the new row id, 0 when it could not.
    std::int64_t KeepSaveDataAside(const ReadSaveData& job, const std::string& reason);

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

protected:
    virtual bool openDatabase() = 0;
    virtual void quitting() = 0;
    virtual void init() = 0;

    void SetDatabasePath();
    // The worker's view of the database, shared with its thread.
    std::shared_ptr<DatabaseWorker> worker_;

private:
    void JobDone_ReadAccounts(Job& job);
    void JobDone_CreateAccount(Job& job);
    void JobDone_ReadClientConfig(Job& job);
    void JobDone_CreateClientConfig(Job& job);
    void StopWorker();

    std::vector<Job::Ptr> _jobsDone;
    bool stopped_ = false;
};

}  // namespace Varnel::Database
