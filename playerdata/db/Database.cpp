/*
 * Opens the local SQLite file and takes start-up through its stages. load1 waits for the open to
 * finish, creates the schema when no version is stored and loads the client configurations; load2
 * needs those tables and then reads the device settings and accounts and selects or creates an
 * account. Database work is queued as jobs, which both routines poll, sleeping a millisecond per
 * turn in fast start-up and yielding otherwise. A fatal error sets startupFailed, which makes
 * load2 return at once.
 */
#include "playerdata/db/Database.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <thread>

#include "core/logging/Log.h"
#include "engine/core/Log.h"
#include "engine/routines/Routines.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/db/KeyValueJobs.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Varnel::Database {

engine::Ref<Database> Database::instance;

namespace {
// Whole-text integer parse that allows surrounding blanks and a sign, as the stored texts are written.
template <class T>
bool TryParse(const std::optional<std::string>& text, T& out) {
    if (!text) return false;
    std::string_view s(*text);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so the plus is dropped first: " +12 " parses as
    // 12.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Parsing stops at the first foreign character, so "12x" gives a value but end falls short and
    // the text is rejected. Overflow is reported in ec. In both cases out keeps its old value.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = value;
    return true;
}

void SleepOneMillisecond() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
}  // namespace

void Database::init() { instance = this; }

void Database::Start() { engine::Log::Info("--------------" + (gameObject() ? gameObject()->name() : std::string())); }

bool Database::openDatabase() {
    SQLite& connection = db();
    if (connection.isOpen()) return true;
    if (!filepath.empty() && connection.open(filepath)) {
        // WAL with synchronous NORMAL survives a crash of the app at any moment and commits a save row
        // in microseconds (the pause and quit saves block the main thread). A file that is not a
        // database fails here, before any job could touch it.
        std::vector<Row> rows;
        const bool wal = connection.executeSelect("PRAGMA journal_mode=WAL;", nullptr, rows);
        if (wal && connection.executeNonSelect("PRAGMA synchronous=NORMAL;")) return true;
        Log::WriteError("Database file " + filepath + " could not be used (" + connection.lastError() +
                        "); it is left as it is");
        connection.close();
    }
    worker_->startupError.store(1);
    return false;
}

// In fast mode the routine never yields while waiting and blocks its thread; otherwise each
// co_await gives control back between polls.
engine::Routine Database::load1() {
    const bool fast = PlayerDataHost::Get().FastStartup();
    while (!startupDone()) {
        if (fast)
            SleepOneMillisecond();
        else
            co_await nullptr;
    }
    const std::string file = filepath.empty() ? std::string("(no data folder)") : filepath;
    if (startupError() != 0) {
        startupFailed = true;
        const std::string reason = db().lastError();
        startupFailReason = "The local database " + file + " could not be opened" +
                            (reason.empty() ? std::string() : " (" + reason + ")") + ": start-up stops";
        Log::WriteError(startupFailReason);
        co_return;
    }
    auto tableJob = Job::Make<JobReadString>(
        "SELECT name FROM sqlite_master WHERE type='table' AND name='KeyValDevice';");
    executeAsync(tableJob);
    while (!tableJob->finished()) {
        if (fast)
            SleepOneMillisecond();
        else
            co_await nullptr;
    }
    // A file that cannot be read must not be taken for a new one: its schema would be written over it.
    auto stopUnread = [this, &file](const std::string& what, const std::string& reason) {
        // The captured file lives in the coroutine frame, so the reference stays valid across the
        // co_awaits.
        startupFailed = true;
        startupFailReason = "The local database " + file + " could not be " + what + " (" + reason + "): start-up stops";
        Log::WriteError(startupFailReason);
    };
    // A finished job may still have failed. Only Done makes an empty result mean that the table
    // does not exist.
    if (tableJob->done() != JobDoneBase::Done) {
        stopUnread("read", tableJob->error);
        co_return;
    }
    std::int32_t v = 0;
    // An empty optional compares unequal, so a query without a row marks the file as new.
    const bool hasTables = tableJob->value == std::optional<std::string>("KeyValDevice");
    if (hasTables) {
        auto versionJob = Job::Make<JobReadString>("SELECT value FROM KeyValDevice WHERE key='Version';");
        executeAsync(versionJob);
        while (!versionJob->finished()) {
            if (fast)
                SleepOneMillisecond();
            else
                co_await nullptr;
        }
        if (versionJob->done() != JobDoneBase::Done) {
            stopUnread("read", versionJob->error);
            co_return;
        }
        // A missing or unparsable version counts as 0 and leads to the schema step below; a stored
        // "1" skips it.
        if (!TryParse(versionJob->value, v)) v = 0;
    }
    if (v == 0) {
        std::int32_t target = 0;
        std::vector<Job::Ptr> schema = updateToVersion1(target);
        // commit is the last job of the batch, so its result decides whether the new version is
        // adopted.
        const Job::Ptr commit = schema.back();
        while (!commit->finished()) {
            if (fast)
                SleepOneMillisecond();
            else
                co_await nullptr;
        }
        if (commit->done() == JobDoneBase::Done) {
            v = target;
        } else {
            Log::WriteError("updating from version " + std::to_string(v) + " failed ");
            // With KeyValDevice already present, a failed update is only logged and start-up goes
            // on.
            if (!hasTables) {
                // Without its tables nothing could be stored: going on would report saves that never happen.
                std::string reason;
                // Takes the first non-empty error in queue order, so the earliest failing
                // statement is reported rather than a later one that failed in consequence.
                for (const Job::Ptr& job : schema)
                    if (reason.empty()) reason = job->error;
                stopUnread("given its tables", reason);
                co_return;
            }
        }
    }
    Job::Ptr configs = loadClientConfigs(true);
    while (!configs->finished()) {
        if (fast)
            SleepOneMillisecond();
        else
            co_await nullptr;
    }
    // The fast path has not yielded, so finished jobs are handed back explicitly here.
    if (fast) checkFinishedJobs();
}

engine::Routine Database::load2() {
    const bool fast = PlayerDataHost::Get().FastStartup();
    if (startupFailed || (startupDone() && startupError() != 0)) co_return;
    auto readDevice = Job::Make<ReadKeyValue>(KeyValue::tableKeyValDevice, 0);
    executeAsync(readDevice);
    Job::Ptr readAccounts = loadAccounts(true);
    // Both reads are queued before the wait, so one loop covers them.
    while (!readDevice->finished() || !readAccounts->finished()) {
        if (fast)
            SleepOneMillisecond();
        else
            co_await nullptr;
    }
    // finished() alone is not enough: listAccounts, tested below, is filled only when the job is
    // handed back.
    if (fast)
        checkFinishedJobs();
    else
        co_await nullptr;  // the hand-back fills listAccounts

    settingsDevice = std::make_unique<SettingSave>(0, readDevice->listData);
    if (std::vector<Job::Ptr> missing = settingsDevice->addMissingKeysToDatabase(); !missing.empty())
        executeAsync(std::move(missing));

    const int selected = static_cast<int>(KeyValueDevice::SelectedAccount);
    if (!listAccounts.empty()) {
        const std::optional<std::string> text = settingsDevice->get(selected);
        std::int64_t accountId = 0;
        // A stored "1" selects account 1. Missing or non-numeric text is logged and falls back to
        // the same id, which is also the one given to the first account created below.
        if (TryParse(text, accountId)) {
            selectAccount(accountId);
        } else {
            Log::WriteError("int parse failed " + text.value_or(std::string()));
            selectAccount(1);
        }
    } else {
        auto account = std::make_shared<AccountData>();
        account->name = "player";
        account->password = "";
        account->accountId = 1;
        // Selected in memory before the insert has run, so the account is available while its row
        // is still being written.
        selectedAccount = account;
        createAccount(account, true);
        // set is followed by an explicit update job for the KeyValDevice row, so that the next
        // start finds this selection.
        settingsDevice->set(selected, std::to_string(account->accountId));
        executeAsync(Job::Make<UpdateKeyValue>(*settingsDevice->getInstance(selected), KeyValue::tableKeyValDevice));
    }

    while (!allJobsDone()) {
        if (fast) {
            SleepOneMillisecond();
            // Hand-back happens inside the loop because this thread does nothing else while it
            // sleeps.
            checkFinishedJobs();
        } else {
            co_await nullptr;
        }
    }
    if (fast)
        checkFinishedJobs();
    else
        co_await nullptr;
}

// Queues the whole schema as one transaction and returns its jobs. SQLite can roll back table
// creation, so an interruption before the commit does not leave KeyValDevice, which load1 tests
// for, without the other tables.
std::vector<Job::Ptr> Database::updateToVersion1(std::int32_t& versionUpdatingTo) {
    std::vector<Job::Ptr> jobs{
        JobWriteDummy::begin(),
        Job::Make<JobWriteDummy>("CREATE TABLE KeyValDevice (key TEXT, value TEXT);"),
        Job::Make<JobWriteDummy>("INSERT INTO KeyValDevice (key, value) VALUES('Version', '1');"),
        Job::Make<JobWriteDummy>("INSERT INTO KeyValDevice (key, value) VALUES('SelectedAccount', '1');"),
        Job::Make<JobWriteDummy>("CREATE TABLE Accounts (name TEXT, password TEXT, accountId BIGINT);"),
        Job::Make<JobWriteDummy>("CREATE TABLE ClientConfig(version INT, id INT, name TEXT, data TEXT);"),
        Job::Make<JobWriteDummy>("CREATE TABLE KeyValUser (accountId BIGINT, key TEXT, value TEXT);"),
        Job::Make<JobWriteDummy>("CREATE TABLE SaveData (accountId BIGINT, version INT, timestamp INT, "
                                 "generationCount INT, rawData BLOB, hash BLOB, PRIMARY KEY(accountId));"),
        JobWriteDummy::commit(),
    };
    // Passed without std::move because the caller needs the same job pointers to poll the commit
    // and collect errors.
    executeAsync(jobs);
    // Set as soon as the jobs are queued, not when they succeed; load1 therefore copies it to v
    // only after the commit is Done.
    versionUpdatingTo = DatabaseVersion;
    return jobs;
}

}  // namespace Varnel::Database
