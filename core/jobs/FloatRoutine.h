#pragma once
// A resumable routine that yields floats, stepped by whoever holds it (the job queue advances the
// top one of its routine stack once per frame). Write it as a coroutine with `co_yield value;`.
// Nothing runs until the first MoveNext. A throw inside the routine comes out of MoveNext.
#include <coroutine>
#include <exception>
#include <utility>

namespace Varnel {

class FloatRoutine {
public:
    struct promise_type {
        float current = 0.0f;
        std::exception_ptr error;

        FloatRoutine get_return_object() {
            return FloatRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(float value) noexcept {
            current = value;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    FloatRoutine() = default;
    FloatRoutine(FloatRoutine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    FloatRoutine& operator=(FloatRoutine&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    FloatRoutine(const FloatRoutine&) = delete;
    FloatRoutine& operator=(const FloatRoutine&) = delete;
    ~FloatRoutine() { Release(); }

    // Advances one step; false once the routine has finished (and for an empty routine).
    bool MoveNext() {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (handle_.promise().error) std::rethrow_exception(std::exchange(handle_.promise().error, nullptr));
        return !handle_.done();
    }
    float Current() const { return handle_ ? handle_.promise().current : 0.0f; }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    explicit FloatRoutine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    void Release() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }

    std::coroutine_handle<promise_type> handle_;
};

}  // namespace Varnel
