/*
 * Serves key-list and read requests from an in-memory snapshot document and sends that document
 * back to the host as JSON after writes. GetKeys and GetData queue a request, then answer it at
 * once or ask for a load; LoadComplete fills the document, applies recorded writes through SetData
 * and drains both queues through HandleCloudArchiveEvent. A request leaves its queue before its
 * callback runs, by an answer or by TimeOut, so it gets at most one callback. Nothing here locks,
 * so calls, host answers and timer callbacks must not overlap on different threads.
 */
#include "sdk/cloud/SarvoCloudArchiveManager.h"

#include <algorithm>

#include "sdk/core/PellonSdk.h"

namespace Pellon {
namespace {
void Debug(const std::string& text) { PellonSdk::Log("[SarvoCloudArchiveManager] " + text); }

// Callbacks are optional: calling an empty std::function would throw std::bad_function_call, so an
// unset one is skipped.
template <class F, class... A>
void CallIfSet(const F& f, const A&... args) {
    if (f) f(args...);
}
}  // namespace

std::shared_ptr<SarvoCloudArchiveManager> SarvoCloudArchiveManager::CreateInstance(Method loadMethod, Upload uploadMethod,
                                                                                   Wait wait) {
    // The constructor is private, which rules out std::make_shared. The shared_ptr must exist
    // before any request, because AskLoad takes weak_from_this.
    std::shared_ptr<SarvoCloudArchiveManager> manager(new SarvoCloudArchiveManager());
    manager->LoadMethod = std::move(loadMethod);
    manager->UploadMethod = std::move(uploadMethod);
    manager->wait_ = wait ? std::move(wait) : Wait([](float seconds, std::function<void()> callback) {
        PellonSdk::Instance()->WaitTo(seconds, std::move(callback));
    });
    return manager;
}

void SarvoCloudArchiveManager::GetKeys(std::optional<SarvoCloudArchiveGetKeys> request) {
    if (!request) return;
    const std::uint64_t id = nextId_++;
    _archiveGetKeysList.push_back({id, std::move(*request)});
    // With a document in memory the callback runs inside this call, and neither a deadline nor a
    // load is started.
    if (_cloudArchive) HandleCloudArchiveEvent(true, "");
    else AskLoad(id);
}

void SarvoCloudArchiveManager::GetData(std::optional<SarvoCloudArchiveGetData> request) {
    if (!request) return;
    const std::uint64_t id = nextId_++;
    _archiveGetDataList.push_back({id, std::move(*request)});
    if (_cloudArchive) HandleCloudArchiveEvent(true, "");
    else AskLoad(id);
}

void SarvoCloudArchiveManager::AskLoad(std::uint64_t id) {
    // The deadline is armed before the load is asked: a host that answers inside the call has
    // already emptied the queue and the deadline then finds nothing.
    std::weak_ptr<SarvoCloudArchiveManager> weak = weak_from_this();
    if (wait_) {
        // The timer holds only a weak reference, so a pending deadline does not keep the manager
        // alive; the locked pointer then holds it for the length of TimeOut.
        wait_(kRequestTimeOut, [weak, id] {
            if (auto self = weak.lock()) self->TimeOut(id);
        });
    }
    if (LoadMethod) LoadMethod();
}

// Both queues draw ids from nextId_, so an id matches at most one entry in the two together. An id
// already answered matches none, and the call does nothing.
void SarvoCloudArchiveManager::TimeOut(std::uint64_t id) {
    const auto keys = std::find_if(_archiveGetKeysList.begin(), _archiveGetKeysList.end(),
                                   [id](const auto& q) { return q.id == id; });
    if (keys != _archiveGetKeysList.end()) {
        // Moved out and erased before the callback, which may queue a new request and so change
        // the deque under the iterator.
        const SarvoCloudArchiveGetKeys request = std::move(keys->request);
        _archiveGetKeysList.erase(keys);
        Debug(std::string(kTimeOutError) + " (keys)");
        CallIfSet(request.CloudArchiveGetKeysFailedAction, std::string(kTimeOutError));
        return;
    }
    const auto data = std::find_if(_archiveGetDataList.begin(), _archiveGetDataList.end(),
                                   [id](const auto& q) { return q.id == id; });
    if (data != _archiveGetDataList.end()) {
        const SarvoCloudArchiveGetData request = std::move(data->request);
        _archiveGetDataList.erase(data);
        Debug(std::string(kTimeOutError) + " key=" + request.DataKey);
        CallIfSet(request.CloudArchiveGetDataFailedAction, std::string(kTimeOutError));
    }
}

void SarvoCloudArchiveManager::SetData(std::optional<SarvoCloudArchiveSetData> write) {
    if (write) _archiveSetDataList.push_back(std::move(*write));
    if (!_cloudArchive) {
        Debug("保存存档失败, 因为还没获取到存档，缓存数据等到下次保存");
        return;
    }
    // Arrival order decides between writes to one key. With "a" at version 1 and then "a" at
    // version 2 on an empty document, the first appends an item and the second finds and
    // overwrites it, leaving one item at version 2.
    for (SarvoCloudArchiveSetData& w : _archiveSetDataList) {
        if (ArchiveDataItem* item = _cloudArchive->Find(w.Key)) {
            item->version = w.Version;
            item->data = std::move(w.Content);
        } else {
            _cloudArchive->items.push_back({w.Key, w.Version, std::move(w.Content)});
        }
    }
    _archiveSetDataList.clear();
    // Reached with no recorded writes too, so SetData(nullopt) on an existing document still
    // uploads it.
    if (UploadMethod) UploadMethod(_cloudArchive->ToJson());
}

void SarvoCloudArchiveManager::LoadComplete(bool success, const std::string& text) {
    bool outcome = true;
    std::string error;
    if (!success) {
        error = "读取云存档失败, " + text;
        outcome = false;
    } else if (text.empty()) {
        Debug("读取存档成功，但是data为empty");
        // Empty text counts as a store without a save: it creates an empty document, but leaves
        // one already in memory as it is.
        if (!_cloudArchive) _cloudArchive.emplace();
    } else {
        try {
            // The assignment happens only after parsing has succeeded, so a throw leaves the
            // earlier document in place.
            _cloudArchive = SarvoGoogleCloudArchiveData::FromJson(text);
            Debug("解析云存档成功...");
        } catch (const std::exception& e) {
            error = std::string("解析云存档失败，") + e.what();
            outcome = false;
        }
    }
    if (!outcome) Debug(error);
    // Recorded writes go in before the waiting requests are answered, so a read queued before the
    // load sees them.
    if (_cloudArchive) SetData(std::nullopt);
    HandleCloudArchiveEvent(outcome, error);
}

void SarvoCloudArchiveManager::HandleCloudArchiveEvent(bool success, const std::string& error) {
    // Taken out first: a callback may queue a new request, which then waits for its own answer.
    auto keys = std::move(_archiveGetKeysList);
    // A moved-from deque has no specified content; clearing it makes sure that it is empty for new
    // requests.
    _archiveGetKeysList.clear();
    auto reads = std::move(_archiveGetDataList);
    _archiveGetDataList.clear();
    // Picks the static overload by argument type. The list is built once, before any callback,
    // whereas each read below looks its key up when its turn comes and so sees writes made by
    // earlier callbacks.
    const CloudArchiveGetKeysResult keyList = GetKeys(_cloudArchive);
    for (const auto& q : keys) {
        if (success) CallIfSet(q.request.CloudArchiveGetKeysSuccessAction, keyList);
        else CallIfSet(q.request.CloudArchiveGetKeysFailedAction, error);
    }
    for (const auto& q : reads) {
        if (success) CallIfSet(q.request.CloudArchiveGetDataSuccessAction, GetArchiveData(_cloudArchive, q.request.DataKey));
        else CallIfSet(q.request.CloudArchiveGetDataFailedAction, error);
    }
}

void SarvoCloudArchiveManager::OnSaveResult(bool success, const std::string& msg) {
    Debug("保存存档结果=" + std::string(success ? "True" : "False") + ", msg=" + msg);
    // A failed save is only logged. Its writes stay in the in-memory document, so a later upload
    // of that document carries them again.
    if (success) PellonSdk::InvokeOnCloudArchiveSyncEnd();
}

CloudArchiveGetKeysResult SarvoCloudArchiveManager::GetKeys(const std::optional<SarvoGoogleCloudArchiveData>& document) {
    CloudArchiveGetKeysResult result;
    if (document)
        for (const ArchiveDataItem& item : document->items) result.KeyVersion.push_back({item.key, item.version});
    return result;
}

CloudArchiveGetDateResult SarvoCloudArchiveManager::GetArchiveData(const std::optional<SarvoGoogleCloudArchiveData>& document,
                                                                   const std::string& key) {
    if (document)
        if (const ArchiveDataItem* item = document->Find(key)) return {item->key, item->version, item->data};
    return {key, -1, ""};
}

}  // namespace Pellon
