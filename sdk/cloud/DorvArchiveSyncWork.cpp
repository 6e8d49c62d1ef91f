#include "sdk/cloud/DorvArchiveSyncWork.h"

#include <cmath>

#include "engine/platform/Random.h"
#include "engine/time/Time.h"

namespace Pellon {

std::string DorvArchiveSyncWork::NewWorkId() {
    const auto millis = static_cast<std::int64_t>(std::floor(engine::Time::UtcNowSeconds() * 1000.0));
    return std::to_string(millis) + "_" + std::to_string(engine::Random::Range(1, 50000));
}

std::shared_ptr<DorvArchiveSyncWork> DorvArchiveSyncWork::Create(std::vector<DorvArchiveKeyData> items,
                                                                 ISave64KWork* execute,
                                                                 IDorvArchiveSyncWorkListener* listener) {
    std::shared_ptr<DorvArchiveSyncWork> work(new DorvArchiveSyncWork());
    work->_workId = NewWorkId();
    work->_queue.assign(items.begin(), items.end());
    work->_items = std::move(items);
    work->_execute = execute;
    work->_listener = listener;
    return work;
}

void DorvArchiveSyncWork::StartWork() {
    if (_queue.empty() || !_execute) return;
    DorvArchiveKeyData item = std::move(_queue.front());
    _queue.pop_front();
    std::weak_ptr<DorvArchiveSyncWork> weak = weak_from_this();
    _execute->Save64KWork(
        item.key, item.version, item.content, _queue.empty(), _workId,
        [weak] {
            if (auto self = weak.lock(); self && !self->IsDisposed()) self->OnWorkSuccess();
        },
        [weak] {
            if (auto self = weak.lock(); self && !self->IsDisposed()) self->OnWorkFail();
        });
}

void DorvArchiveSyncWork::OnWorkSuccess() {
    if (!_queue.empty()) {
        StartWork();
        return;
    }
    auto keep = shared_from_this();  // the listener may drop its hold on this work
    if (_listener) _listener->OnSyncWorkSuccess(*this);
    Dispose();
}

void DorvArchiveSyncWork::OnWorkFail() {
    auto keep = shared_from_this();
    if (_listener) _listener->OnSyncWorkFail(*this);
    Dispose();
}

void DorvArchiveSyncWork::Dispose() {
    _queue.clear();
    _items.clear();
    _execute = nullptr;
    _listener = nullptr;
}

}  // namespace Pellon
