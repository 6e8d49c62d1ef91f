#pragma once
// A resumable routine advanced once per frame by its owner: MoveNext runs it up to its next
// `co_await StepRoutine::NextFrame{}` and answers whether it has more steps. Nothing runs before the
// first MoveNext. An exception ends the routine and is logged.
#include <coroutine>
#include <exception>
#include <utility>

namespace Varnel::Database {

class StepRoutine {
public:
    struct NextFrame : std::suspend_always {};

    struct promise_type {
        StepRoutine get_return_object() { return StepRoutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };

    StepRoutine() = default;
    StepRoutine(StepRoutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    StepRoutine& operator=(StepRoutine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~StepRoutine() { Destroy(); }

    bool MoveNext();
    bool done() const { return !handle_ || handle_.done(); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    explicit StepRoutine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace Varnel::Database
