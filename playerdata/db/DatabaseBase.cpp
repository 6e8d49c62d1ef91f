/*
 * Builds the SQL jobs for accounts and client configurations, and copies their results into the
 * lists the game reads. A load, create or update method makes a job, usually attaches a callback,
 * and either queues it or returns it unqueued for the caller to run. Awake starts the worker;
 * Update later collects finished jobs and runs the callbacks, which fill listAccounts and
 * listClientconfig or set row ids. Those lists have no lock, so they belong to the main thread.
 * Shutdown can arrive by quit, destroy, destructor or the external owner, and stopped_ lets the
 * worker be stopped once.
 */
#include "playerdata/db/DatabaseBase.h"

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "playerdata/db/AccountJobs.h"
#include "playerdata/db/ClientConfigJobs.h"
#include "playerdata/db/KeyValueJobs.h"
#include "playerdata/db/SaveDataJobs.h"

namespace Varnel::Database {

engine::Ref<DatabaseBase> DatabaseBase::_instance;
std::shared_ptr<AccountData> selectedAccount;

DatabaseBase::DatabaseBase() : worker_(std::make_shared<DatabaseWorker>()) {}

DatabaseBase::~DatabaseBase() { StopWorker(); }

// The path and init() must be finished before the worker starts, because the open step runs on the
// other thread as soon as it exists.
void DatabaseBase::Awake() {
    listClientconfig.reserve(3);
    listAccounts.reserve(1);
    _jobsDone.reserve(10);
    _instance = this;
    SetDatabasePath();
    init();
    worker_->Start([this] { return openDatabase(); });
}

void DatabaseBase::SetDatabasePath() {
    // The engine's data folder and the platform's files folder are the same folder here.
    const std::string folder = Tools::getPersistentDataPath();
    if (folder.empty()) {
        Log::WriteError("Application.persistentDataPath and fallback failed?!");
        filepath.clear();  // no folder: opening fails and start-up reports it, nothing lands in "/"
        return;
    }
    filepath = folder + "/" + kFileName;
}

void DatabaseBase::Update() { checkFinishedJobs(); }

void DatabaseBase::executeAsync(Job::Ptr job) { worker_->executeAsync(std::move(job)); }
void DatabaseBase::executeAsync(std::vector<Job::Ptr> jobs) { worker_->executeAsync(std::move(jobs)); }

Job::Ptr DatabaseBase::executeAsync(const std::string& statement) {
    Job::Ptr job = Job::Make<JobWriteDummy>(statement);
    worker_->executeAsync(job);
    return job;
}

// Runs on the caller's thread, so it waits for the connection's lock while the worker is inside a
// job or a whole transaction.
bool DatabaseBase::executeNonSelect(Job& job, bool setDone) { return worker_->executeNonSelect(job, setDone); }
bool DatabaseBase::executeSelect(Job& job, bool setDone) { return worker_->executeSelect(job, setDone); }

// The worker is told not to set the final code, so a success is marked Done here, while a failure
// keeps the code it already has.
bool DatabaseBase::executeNonSelect(const std::string& statement) {
    auto job = Job::Make<JobWriteDummy>(statement);
    const bool ok = worker_->executeNonSelect(*job, false);
    if (!job->finished()) job->setDone(JobDoneBase::Done);
    return ok;
}

// Failed jobs get their callback too, so a callback has to look at done() when the outcome
// matters. Jobs with a nonzero onDoneThreaded are skipped here; for the value 1 the worker has run
// the callback already.
void DatabaseBase::checkFinishedJobs() {
    if (!worker_->HasFinished()) return;
    worker_->TakeFinished(_jobsDone);
    // A callback may queue jobs or hand back again: walk a snapshot.
    std::vector<Job::Ptr> jobs = std::move(_jobsDone);
    _jobsDone.clear();
    for (const Job::Ptr& job : jobs)
        if (job->onDone && job->onDoneThreaded == 0) job->onDone(*job);
}

// With applicationQuitExternalControl set this does nothing, and the owner has to call
// shutdownExternal itself.
void DatabaseBase::shutdown() {
    if (!_instance || applicationQuitExternalControl) return;
    shutdownExternal();
}

void DatabaseBase::shutdownExternal() {
    StopWorker();
    // The comparison with this keeps a component that goes away late from clearing a newer
    // instance; quitting() therefore runs at most once per registration.
    if (_instance.Get() == this) {
        _instance.Reset();
        quitting();
    }
}

void DatabaseBase::StopWorker() {
    if (stopped_) return;
    stopped_ = true;
    // Ten waits of 500 ms; a worker that is left running closes the connection itself.
    if (worker_->Stop(std::chrono::milliseconds(500), 10)) worker_->db.close();
}

void DatabaseBase::OnApplicationQuit() { shutdown(); }

void DatabaseBase::OnDestroy() {
    shutdown();
    StopWorker();  // the owner may have kept the shutdown and never called it
    if (_instance.Get() == this) _instance.Reset();
}

Job::Ptr DatabaseBase::loadAccounts(bool executeAutomatically) {
    auto job = Job::Make<ReadAccounts>();
    // The callback holds a Ref and tests it instead of capturing this, because the job can be
    // handed back after the component is gone.
    job->onDone = [self = engine::Ref<DatabaseBase>(this)](Job& j) {
        if (DatabaseBase* d = self.Get()) d->JobDone_ReadAccounts(j);
    };
    if (executeAutomatically) executeAsync(job);
    return job;
}

// Replaces the whole list, so an account added by createAccount while the read was under way stays
// only if the read returned it.
void DatabaseBase::JobDone_ReadAccounts(Job& job) { listAccounts = static_cast<ReadAccounts&>(job).listData; }

Job::Ptr DatabaseBase::createAccount(std::shared_ptr<AccountData> account, bool executeAutomatically) {
    // The account is listed at once, before its row exists; its rowid is filled in when the
    // finished job is handed back.
    listAccounts.push_back(account);
    auto job = Job::Make<CreateAccount>(std::move(account));
    job->onDone = [self = engine::Ref<DatabaseBase>(this)](Job& j) {
        if (DatabaseBase* d = self.Get()) d->JobDone_CreateAccount(j);
    };
    if (executeAutomatically) executeAsync(job);
    return job;
}

void DatabaseBase::JobDone_CreateAccount(Job& job) {
    auto& create = static_cast<CreateAccount&>(job);
    create.account->rowid = create.returnRowid;
}

Job::Ptr DatabaseBase::updateAccount(const AccountData& account, bool executeAutomatically) {
    auto job = Job::Make<UpdateAccount>(account);
    job->onDone = [](Job&) {};
    if (executeAutomatically) executeAsync(job);
    return job;
}

Job::Ptr DatabaseBase::saveAccount(const AccountData& account, bool executeAutomatically) {
    auto job = Job::Make<UpdateAccount>(account);
    if (executeAutomatically) executeAsync(job);
    return job;
}

// An unknown id falls back to the first account: with accounts 7 and 9 loaded, asking for 4
// selects 7. With an empty list the earlier selection stays. The selection shares the object in
// the list, so changes to one show in the other.
void DatabaseBase::selectAccount(std::int64_t accountId) {
    for (const auto& account : listAccounts) {
        if (account->accountId == accountId) {
            selectedAccount = account;
            return;
        }
    }
    if (!listAccounts.empty()) selectedAccount = listAccounts.front();
}

Job::Ptr DatabaseBase::loadClientConfigs(bool executeAutomatically) {
    auto job = Job::Make<ReadClientConfig>(ID::ReadClientConfig);
    job->onDone = [self = engine::Ref<DatabaseBase>(this)](Job& j) {
        if (DatabaseBase* d = self.Get()) d->JobDone_ReadClientConfig(j);
    };
    if (executeAutomatically) executeAsync(job);
    return job;
}

void DatabaseBase::JobDone_ReadClientConfig(Job& job) {
    listClientconfig = static_cast<ReadClientConfig&>(job).listData;
}

Job::Ptr DatabaseBase::createClientconfig(std::shared_ptr<ClientConfig> config, bool executeAutomatically) {
    // As with accounts, findClientConfig can return this entry before the insert has run, and its
    // rowid follows at the hand-back.
    listClientconfig.push_back(config);
    auto job = Job::Make<CreateClientConfig>(std::move(config), ID::CreateClientConfig);
    job->onDone = [self = engine::Ref<DatabaseBase>(this)](Job& j) {
        if (DatabaseBase* d = self.Get()) d->JobDone_CreateClientConfig(j);
    };
    if (executeAutomatically) executeAsync(job);
    return job;
}

void DatabaseBase::JobDone_CreateClientConfig(Job& job) {
    auto& create = static_cast<CreateClientConfig&>(job);
    create.config->rowid = create.returnRowid;
}

Job::Ptr DatabaseBase::updateClientconfig(const ClientConfig& config, bool executeAutomatically) {
    auto job = Job::Make<UpdateClientConfig>(config, ID::UpdateClientConfig);
    job->onDone = [](Job&) {};
    if (executeAutomatically) executeAsync(job);
    return job;
}

// Returns the shared list entry, not a copy, or nullptr when no name matches; with duplicate names
// the first one wins.
std::shared_ptr<ClientConfig> DatabaseBase::findClientConfig(const std::string& name) const {
    for (const auto& config : listClientconfig)
        if (config->name == name) return config;
    return nullptr;
}

void DatabaseBase::JobDone_CreateKeyValue(Job& job) {
    auto& create = static_cast<CreateKeyValue&>(job);
    // rowid 0 means "no row yet": a failed insert keeps it, so the next start inserts the key again
    // instead of updating a row that does not exist.
    if (create.done() == JobDoneBase::Done && create.returnRowid > 0) create.entry->rowid = create.returnRowid;
}

std::int64_t DatabaseBase::KeepSaveDataAside(const ReadSaveData& job, const std::string& reason) {
    SQLite& connection = worker_->db;
    // Keep_noLock leaves the locking to its caller. The lock also covers the isOpen test, so the
    // answer still holds when the row is written.
    std::lock_guard lock(connection.myLock);
    if (!connection.isOpen()) return 0;
    return RejectedSaveData::Keep_noLock(connection, job.accountId, job.version, job.timestamp, job.generationCount,
                                         job.rawData, job.hash, reason);
}

}  // namespace Varnel::Database
