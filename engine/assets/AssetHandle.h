#pragma once
// The caller's side of an asynchronous load. Copies share one load. A load never completes inside
// the call that started it: completion, and every completion callback, comes on the main thread in
// the loop's Completions phase (a callback added to a finished load runs at the next one).
// Release() ends the caller's interest for every copy: pending callbacks are dropped, the result is
// let go, valid() turns false and isDone() true (so nothing waits on it for ever).
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

enum class AsyncStatus { None, Running, Succeeded, Failed };

namespace detail {
class AssetOperation;
}

class AssetHandle {
public:
    AssetHandle() = default;

    bool valid() const;
    bool isDone() const;
    AsyncStatus status() const;
    // 0..1; 1 once done.
    float progress() const;
    // The asset once succeeded; null while running, after a failure and after Release.
    std::shared_ptr<Asset> result() const;
    template <class T>
    std::shared_ptr<T> Result() const {
        return std::dynamic_pointer_cast<T>(result());
    }
    // Why it failed ("asset \"X\" not found ..."); empty otherwise.
    const std::string& error() const;
    const std::string& key() const;

    void OnCompleted(std::function<void(const AssetHandle&)> callback) const;
    void Release();

    // The load as something a routine can wait on.
    std::shared_ptr<AsyncOperation> operation() const;

    bool operator==(const AssetHandle& other) const { return op_ == other.op_; }

    // Made by the store.
    explicit AssetHandle(std::shared_ptr<detail::AssetOperation> op) : op_(std::move(op)) {}

private:
    std::shared_ptr<detail::AssetOperation> op_;
};

}  // namespace engine
