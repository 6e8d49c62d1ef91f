#pragma once
// A unit of SQL work: the only way other code reaches the local database. A job gives its statement,
// binds its parameters in _writeValues and reads one result row in _readValues; the database runs it
// queued on its worker thread or synchronously on the caller's thread. Everything a job binds is
// copied into it when it is made, so the maker may change its records at once.
//
// Jobs are shared between threads: `done` is final before a job is published as finished, and is the
// one field read while the job may still be running. Make jobs with Job::Make: a job released while
// still NotDone is run at that moment (the safety net for a job someone forgot to execute).
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "playerdata/db/JobDoneBase.h"

namespace Varnel::Database {

class SQLite;

// Job kinds; the kind only labels a job (error lines show it).
enum class ID : std::int16_t {
    None = 0,
    WriteDummy = 1,
    ReadInt = 2,
    ReadString = 3,
    Reserved4 = 4,
    Reserved5 = 5,
    Reserved6 = 6,
    Reserved7 = 7,
    Reserved8 = 8,
    Reserved9 = 9,
    Reserved10 = 10,
    ReadAccounts = 11,
    CreateAccount = 12,
    UpdateAccount = 13,
    ReadClientConfig = 14,
    CreateClientConfig = 15,
    UpdateClientConfig = 16,
    ReadKeyValue = 17,
    CreateKeyValue = 18,
    UpdateKeyValue = 19,
    ReadSaveData = 23,
    UpdateSaveData = 24,
};
std::string ToString(ID id);

class Job {
public:
    using Ptr = std::shared_ptr<Job>;
    using Callback = std::function<void(Job&)>;

    virtual ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    template <class T, class... Args>
    static std::shared_ptr<T> Make(Args&&... args) {
        return std::shared_ptr<T>(new T(std::forward<Args>(args)...), [](T* job) {
            ReleaseUnfinished(*job);
            delete job;
        });
    }

    ID id = ID::None;
    bool read = false;
    std::int32_t instanceID = 0;
    // 0: no row id wanted; -1 when made by a job that wants the id of the row it inserts.
    std::int64_t returnRowid = 0;
    std::uint8_t errors = 0;
    // 1: onDone runs on the executing thread right after the statement; 0: at the main thread's hand-back.
    std::uint8_t onDoneThreaded = 0;
    Callback onDone;
    // Why the statement failed (SQLite's text and the system's); set with the failing code.
    std::string error;

    JobDoneBase done() const { return done_.load(std::memory_order_acquire); }
    void setDone(JobDoneBase code) { done_.store(code, std::memory_order_release); }
    bool finished() const { return done() != JobDoneBase::NotDone; }

    virtual std::string_view getStatement() const = 0;
    // Runs on the executing thread before the statement lock is taken, for work that needs only the
    // job's own copies (a save row's hash): the lock is then held for the statement alone.
    virtual void PrepareValues() {}
    virtual void _readValues() {}
    virtual void _writeValues() {}
    // Runs on the executing thread with the statement lock held, after the statement (whatever its outcome).
    virtual void AfterExecute(SQLite&) {}

    void writeValues(sqlite3_stmt* handle);
    void readValues(sqlite3_stmt* handle);

protected:
    Job(ID kind, bool isRead);

    void writeInt16(std::int16_t value);
    void writeInt32(std::int32_t value);
    void writeInt64(std::int64_t value);
    void writeFloat(float value);
    void writeDouble(double value);
    void writeByteArray(const std::vector<std::uint8_t>& bytes);
    void writeString(const std::string& text);

    std::int16_t readInt16();
    std::int32_t readInt32();
    std::int64_t readInt64();
    float readFloat();
    double readDouble();
    std::string readString();
    std::vector<std::uint8_t> readByteArray();
    // Whether the column the next read takes is NULL.
    bool nextColumnIsNull() const;

    sqlite3_stmt* statementHandle_ = nullptr;
    int cursor_ = 0;

private:
    static void ReleaseUnfinished(Job& job);
    std::atomic<JobDoneBase> done_{JobDoneBase::NotDone};
};

// A write of a fixed statement without parameters ("BEGIN;", "COMMIT;", schema texts).
class JobWriteDummy : public Job {
public:
    std::string_view getStatement() const override { return statement_; }
    static Ptr begin();
    static Ptr commit();

private:
    friend class Job;
    explicit JobWriteDummy(std::string statement) : Job(ID::WriteDummy, false), statement_(std::move(statement)) {}
    std::string statement_;
};

// A query whose value is column 0 of the last row read.
class JobReadInt : public Job {
public:
    std::string_view getStatement() const override { return statement_; }
    void _readValues() override { value = readInt32(); }
    std::int32_t value = 0;

private:
    friend class Job;
    explicit JobReadInt(std::string statement) : Job(ID::ReadInt, true), statement_(std::move(statement)) {}
    std::string statement_;
};

// A query whose value is column 0 of the last row read; absent when there was no row.
class JobReadString : public Job {
public:
    std::string_view getStatement() const override { return statement_; }
    void _readValues() override { value = readString(); }
    std::optional<std::string> value;

private:
    friend class Job;
    explicit JobReadString(std::string statement) : Job(ID::ReadString, true), statement_(std::move(statement)) {}
    std::string statement_;
};

}  // namespace Varnel::Database
