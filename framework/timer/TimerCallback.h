#pragma once
// An argument-less callback that knows what it calls: two callbacks made from the same target
// object and the same member function (or the same free function) compare equal, so a subscriber
// can remove exactly what it added.
//
//   timer->UpdateEvent.Add(MorvaneUtils::TimerCallback(this, &Panel::Tick));
#include <memory>

namespace MorvaneUtils {

class TimerCallback {
public:
    TimerCallback() = default;
    explicit TimerCallback(void (*function)()) : target_(std::make_shared<Function>(function)) {}
    template <class C>
    TimerCallback(C* target, void (C::*method)()) : target_(std::make_shared<Method<C>>(target, method)) {}

    void operator()() const {
        if (target_) target_->Call();
    }
    explicit operator bool() const { return static_cast<bool>(target_); }
    bool operator==(const TimerCallback& other) const {
        if (!target_ || !other.target_) return !target_ && !other.target_;
        return target_->Equals(*other.target_);
    }

private:
    struct Target {
        virtual ~Target() = default;
        virtual void Call() const = 0;
        virtual bool Equals(const Target& other) const = 0;
    };
    struct Function final : Target {
        explicit Function(void (*f)()) : function(f) {}
        void Call() const override { function(); }
        bool Equals(const Target& other) const override {
            auto* o = dynamic_cast<const Function*>(&other);
            return o && o->function == function;
        }
        void (*function)();
    };
    template <class C>
    struct Method final : Target {
        Method(C* t, void (C::*m)()) : target(t), method(m) {}
        void Call() const override { (target->*method)(); }
        bool Equals(const Target& other) const override {
            auto* o = dynamic_cast<const Method*>(&other);
            return o && o->target == target && o->method == method;
        }
        C* target;
        void (C::*method)();
    };

    std::shared_ptr<const Target> target_;
};

}  // namespace MorvaneUtils
