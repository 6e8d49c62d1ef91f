#pragma once
// One upload of the platform cloud save: the changed keys, sent one record per request, strictly
// in order, all under one work id; the last record is marked as the end of the work. The first
// failed record ends the work (the rest are not sent). A disposed work ignores late answers.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Pellon {

struct DorvArchiveKeyData {
    DorvArchiveKeyData() = default;
    DorvArchiveKeyData(std::string k, std::int64_t v, std::string c) : key(std::move(k)), version(v), content(std::move(c)) {}
    void Set(std::int64_t v, std::string c) {
        version = v;
        content = std::move(c);
    }
    DorvArchiveKeyData Clone() const { return *this; }

    std::string key;
    std::int64_t version = 0;
    std::string content;
};

// Sends one record of a work.
class ISave64KWork {
public:
    virtual ~ISave64KWork() = default;
    virtual void Save64KWork(const std::string& key, std::int64_t version, const std::string& content, bool isEnd,
                             const std::string& workId, std::function<void()> success, std::function<void()> fail) = 0;
};

class DorvArchiveSyncWork;

class IDorvArchiveSyncWorkListener {
public:
    virtual ~IDorvArchiveSyncWorkListener() = default;
    virtual void OnSyncWorkSuccess(DorvArchiveSyncWork& work) = 0;
    virtual void OnSyncWorkFail(DorvArchiveSyncWork& work) = 0;
};

class DorvArchiveSyncWork : public std::enable_shared_from_this<DorvArchiveSyncWork> {
public:
    // The work id is the current UTC time in Unix milliseconds, "_", and a random 1..49999.
    static std::shared_ptr<DorvArchiveSyncWork> Create(std::vector<DorvArchiveKeyData> items, ISave64KWork* execute,
                                                       IDorvArchiveSyncWorkListener* listener);
    static std::string NewWorkId();

    const std::string& GetWorkId() const { return _workId; }
    void StartWork();
    void StopWork() { Dispose(); }
    void Dispose();
    bool IsDisposed() const { return _execute == nullptr; }
    std::size_t QueuedCount() const { return _queue.size(); }

private:
    DorvArchiveSyncWork() = default;
    void OnWorkSuccess();
    void OnWorkFail();

    std::string _workId;
    std::deque<DorvArchiveKeyData> _queue;
    std::vector<DorvArchiveKeyData> _items;
    ISave64KWork* _execute = nullptr;
    IDorvArchiveSyncWorkListener* _listener = nullptr;
};

}  // namespace Pellon
