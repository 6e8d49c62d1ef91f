#pragma once
// Something that finishes later: a scene load, an asset load or unload, an HTTP request, a task.
// Routines wait for one with `co_await op` (polled once per frame). Everything here is main-thread
// state: a worker that finishes the work hands its result over through Loop::CallOnMainThread.
#include <string>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    virtual bool isDone() const = 0;
    // 0..1; operations that cannot tell report 0 until done.
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
    // Why a finished operation failed; empty while it runs and when it succeeded.
    virtual std::string failure() const { return {}; }

    // Only scene loads hold their activation back; other operations store the flag and ignore it.
    bool allowSceneActivation() const { return allowSceneActivation_; }
    virtual void setAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

protected:
    bool allowSceneActivation_ = true;
};

}  // namespace engine
