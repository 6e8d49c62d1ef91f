#pragma once
// A skill's resumable routine: a coroutine that yields a float once per step. The group activation
// that owns it steps it itself, once per frame, instead of handing it to a scheduler, so a group
// that ends drops its routines unfinished and a blocking routine holds its group back.
//
//   SkillRoutine Run(float seconds) {
//       for (float t = 0; t < seconds; t += engine::Time::deltaTime()) co_yield t;
//   }
#include <coroutine>
#include <exception>
#include <string>
#include <utility>

namespace Varnel::Skills {

class SkillRoutine {
public:
    struct promise_type {
        float current = 0.0f;
        std::exception_ptr error;

        SkillRoutine get_return_object() { return SkillRoutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        std::suspend_always yield_value(float value) noexcept {
            current = value;
            return {};
        }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    SkillRoutine() = default;
    SkillRoutine(SkillRoutine&& other) noexcept
        : handle_(std::exchange(other.handle_, {})), text_(std::move(other.text_)), failure_(std::move(other.failure_)) {}
    SkillRoutine& operator=(SkillRoutine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
            text_ = std::move(other.text_);
            failure_ = std::move(other.failure_);
        }
        return *this;
    }
    SkillRoutine(const SkillRoutine&) = delete;
    SkillRoutine& operator=(const SkillRoutine&) = delete;
    ~SkillRoutine() { Destroy(); }

    // Runs one step. False once the routine has finished (or when it failed this step: the
    // failure's text is kept in failure()).
    bool MoveNext() {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (handle_.promise().error) {
            try {
                std::rethrow_exception(std::exchange(handle_.promise().error, nullptr));
            } catch (const std::exception& e) {
                failure_ = e.what();
            } catch (...) {
                failure_ = "unknown exception";
            }
            Destroy();
            return false;
        }
        return !handle_.done();
    }
    bool Finished() const { return !handle_ || handle_.done(); }
    float Current() const { return handle_ ? handle_.promise().current : 0.0f; }
    // Why the last step failed; empty when it did not.
    const std::string& failure() const { return failure_; }

    // What the routine is called in messages.
    const std::string& text() const { return text_; }
    SkillRoutine&& Named(std::string text) && {
        text_ = std::move(text);
        return std::move(*this);
    }

private:
    explicit SkillRoutine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    std::coroutine_handle<promise_type> handle_;
    std::string text_ = "SkillRoutine";
    std::string failure_;
};

}  // namespace Varnel::Skills
