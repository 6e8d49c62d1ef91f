/*
 * The handle keeps no state but a shared pointer to the operation, so a change through one copy
 * shows in all. A default-made handle has no operation and answers with None, 0, null or empty
 * text. After Release, key() and progress() still answer, while status, result and error read as
 * for no load.
 */
#include "engine/assets/AssetHandle.h"

#include "engine/assets/AssetOperation.h"

namespace engine {
namespace {
const std::string kNone;
}

bool AssetHandle::valid() const { return op_ && !op_->released; }

bool AssetHandle::isDone() const { return op_ && op_->isDone(); }

AsyncStatus AssetHandle::status() const { return valid() ? op_->status : AsyncStatus::None; }

float AssetHandle::progress() const { return op_ ? op_->progress() : 0.0f; }

std::shared_ptr<Asset> AssetHandle::result() const { return valid() ? op_->result : nullptr; }

const std::string& AssetHandle::error() const { return valid() ? op_->error : kNone; }

const std::string& AssetHandle::key() const { return op_ ? op_->key : kNone; }

void AssetHandle::OnCompleted(std::function<void(const AssetHandle&)> callback) const {
    if (!valid() || !callback) return;
    // A finished operation has already had its callback list run, so a late callback goes to the
    // store's queue instead.
    if (op_->isDone())
        detail::QueueLateCallback(op_, std::move(callback));
    else
        op_->callbacks.push_back(std::move(callback));
}

void AssetHandle::Release() {
    if (!op_ || op_->released) return;
    // Set before the clearing, so a nested Release from a destructor run below returns at once.
    op_->released = true;
    op_->callbacks.clear();
    op_->result.reset();
    op_->ready.reset();
    op_->job.reset();
}

std::shared_ptr<AsyncOperation> AssetHandle::operation() const { return op_; }

}  // namespace engine
