#pragma once
// `Routine` is the return type of a resumable routine (a C++20 coroutine). It does nothing until a
// scheduler starts it (RoutineScheduler::Start, StartRoutine) or a running routine awaits it as a
// child (`co_await Child()`: the child's first step runs at once, the parent goes on when it ends).
// A routine may only await what the promise accepts (the waits of Waits.h, nullptr for the next
// frame, a child Routine, a RoutineHandle, a shared_ptr to an AsyncOperation, a Task<T>); anything
// else is a compile error, so no foreign awaitable can park a routine where no scheduler sees it.
// Lambdas: a coroutine lambda's captures live in the closure, not in the frame; wrap it with
// MakeRoutine(lambda) so the closure lives as long as the routine.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/routines/RecycledBlocks.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

class Routine;

namespace detail {

class RoutinePromise;
struct RoutineState;

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Until, EndOfFrame, Operation, Routine };

struct Wait {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;                         // time waits: length, then what is left
    std::function<bool()> until;                  // Until: resume once it answers true
    std::shared_ptr<const AsyncOperation> operation;
    RoutineHandle other;
    std::int64_t frame = 0;                       // frame of the suspension
    std::uint64_t endPass = 0;                    // end-of-frame pass count at the suspension

    static Wait Of(WaitKind kind) {
        Wait w;
        w.kind = kind;
        return w;
    }
    static Wait Seconds(WaitKind kind, double seconds) {
        Wait w = Of(kind);
        w.seconds = seconds;
        return w;
    }
    static Wait Until(std::function<bool()> condition) {
        Wait w = Of(WaitKind::Until);
        w.until = std::move(condition);
        return w;
    }
    static Wait ForOperation(std::shared_ptr<const AsyncOperation> operation) {
        Wait w = Of(WaitKind::Operation);
        w.operation = std::move(operation);
        return w;
    }
    static Wait ForRoutine(RoutineHandle other) {
        Wait w = Of(WaitKind::Routine);
        w.other = other;
        return w;
    }
};

// True when the wait is already over at the co_await (condition true, operation done, routine ended).
bool WaitIsOverNow(const Wait& wait);
// Parks the routine of `state` in `leaf` on `wait`.
void Suspend(RoutineState* state, std::coroutine_handle<> leaf, Wait wait);

class WaitAwaiter {
public:
    explicit WaitAwaiter(Wait wait) : wait_(std::move(wait)) {}
    bool await_ready() const { return WaitIsOverNow(wait_); }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}

private:
    Wait wait_;
};

template <class A>
concept RoutineAwaitable = requires(A&& a) { std::forward<A>(a).ToRoutineAwaiter(); };

class ChildAwaiter;

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace detail

class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // False for a default-made or already started routine.
    bool IsValid() const { return static_cast<bool>(handle_); }

private:
    friend class detail::RoutinePromise;
    friend class detail::ChildAwaiter;
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

    std::coroutine_handle<promise_type> handle_;
};

namespace detail {

class ChildAwaiter {
public:
    explicit ChildAwaiter(Routine child) : child_(std::move(child)) {}
    bool await_ready() const noexcept { return !child_.IsValid(); }
    bool await_suspend(std::coroutine_handle<RoutinePromise> parent);
    void await_resume();

private:
    Routine child_;  // owns the child's frame: killing the parent destroys the child with it
};

class RoutinePromise {
public:
    // Frames come from recycled blocks: routines started every frame reuse the frames of ended ones.
    static void* operator new(std::size_t size) { return RecycledBlocks::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RecycledBlocks::Give(frame, size); }

    Routine get_return_object() noexcept {
        return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
    }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // `co_await nullptr`: the next frame.
    WaitAwaiter await_transform(std::nullptr_t) const { return WaitAwaiter(Wait::Of(WaitKind::NextFrame)); }
    template <RoutineAwaitable A>
    auto await_transform(A&& a) const {
        return std::forward<A>(a).ToRoutineAwaiter();
    }
    ChildAwaiter await_transform(Routine&& child) const { return ChildAwaiter(std::move(child)); }
    // Another routine started elsewhere: resumes, polled per frame, once it is no longer valid.
    WaitAwaiter await_transform(const RoutineHandle& other) const {
        return WaitAwaiter(Wait::ForRoutine(other));
    }
    // A null operation counts as done.
    template <class Op>
        requires std::derived_from<Op, AsyncOperation>
    WaitAwaiter await_transform(std::shared_ptr<Op> op) const {
        return WaitAwaiter(Wait::ForOperation(std::move(op)));
    }

    RoutineState* state = nullptr;          // shared by a routine and its nested children
    std::coroutine_handle<> continuation;  // the parent of a child routine
    std::exception_ptr error;
};

}  // namespace detail

// Keeps a callable (typically a capturing lambda returning Routine) alive for as long as the routine
// it makes runs.
template <class F>
    requires std::is_invocable_r_v<Routine, F&>
Routine MakeRoutine(F fn) {
    co_await fn();
}

}  // namespace engine
