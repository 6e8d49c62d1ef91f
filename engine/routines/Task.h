#pragma once
// Task<T>: a result that arrives later and is always delivered on the main thread. The producer
// keeps the TaskSource<T>; a worker thread completes it through the loop's call-on-main-thread
// queue (PostResult), so the result lands in the Completions phase. A routine awaits the task
// (`T v = co_await task;`): a task already done gives its value without waiting, otherwise the
// routine resumes in the Routines phase of the first frame that sees it done. A failed task rethrows
// its exception at the co_await. The first completion wins; later ones are ignored.
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "engine/loop/Loop.h"
#include "engine/routines/Routine.h"

namespace engine {

template <class T>
class TaskSource;

namespace detail {

template <class T>
using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
class TaskState final : public AsyncOperation {
public:
    bool isDone() const override { return done; }
    void Complete(TaskValue<T> v) {
        if (done) return;
        value.emplace(std::move(v));
        done = true;
    }
    void Fail(std::exception_ptr e) {
        if (done) return;
        error = std::move(e);
        done = true;
    }

    bool done = false;
    std::optional<TaskValue<T>> value;
    std::exception_ptr error;
};

template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}
    bool await_ready() const {
        if (!state_) throw std::logic_error("co_await on an empty Task");
        return state_->done;
    }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) {
        Suspend(h.promise().state, h, Wait::ForOperation(state_));
    }
    T await_resume() const {
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) return *state_->value;
    }

private:
    std::shared_ptr<TaskState<T>> state_;
};

}  // namespace detail

template <class T = void>
class Task {
public:
    using Value = detail::TaskValue<T>;

    Task() = default;  // empty: never done; awaiting it ends the routine with an error

    static Task FromResult(Value v = {}) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->Complete(std::move(v));
        return Task(std::move(state));
    }

    bool IsEmpty() const { return !state_; }
    bool isDone() const { return state_ && state_->done; }
    bool IsFaulted() const { return state_ && state_->error; }
    // Throws the task's exception, or std::logic_error when it is not done yet.
    const Value& result() const {
        if (!isDone()) throw std::logic_error("Task result read before the task is done");
        if (state_->error) std::rethrow_exception(state_->error);
        return *state_->value;
    }
    // The task as an operation (for code that waits on any AsyncOperation).
    std::shared_ptr<const AsyncOperation> operation() const { return state_; }

    detail::TaskAwaiter<T> ToRoutineAwaiter() const { return detail::TaskAwaiter<T>(state_); }

private:
    friend class TaskSource<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T = void>
class TaskSource {
public:
    using Value = detail::TaskValue<T>;

    TaskSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> task() const { return Task<T>(state_); }
    bool isDone() const { return state_->done; }

    // On the main thread the task is done when this returns; from another thread this posts.
    void SetResult(Value v = {}) {
        if (!Loop::IsMainThread()) return PostResult(std::move(v));
        state_->Complete(std::move(v));
    }
    void SetException(std::exception_ptr e) {
        if (!Loop::IsMainThread()) return PostException(std::move(e));
        state_->Fail(std::move(e));
    }
    // Any thread: the task completes in the Completions phase of the next frame.
    void PostResult(Value v = {}) {
        auto box = std::make_shared<Value>(std::move(v));  // the queue takes copyable calls only
        Loop::CallOnMainThread([state = state_, box] { state->Complete(std::move(*box)); });
    }
    void PostException(std::exception_ptr e) {
        Loop::CallOnMainThread([state = state_, e] { state->Fail(e); });
    }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
