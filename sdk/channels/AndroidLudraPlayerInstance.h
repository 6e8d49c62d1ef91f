/*
 * Turns typed C++ arguments into a list of HostValue and sends it with a method name to the host
 * activity. The public templates convert and log; the private senders, defined in the .cpp, make
 * the host call. Answers come back through Return, which picks the sender from the requested type.
 * The log line is written before the call, so a call that throws still has its name logged.
 */
#pragma once
// Calls on the host app's current activity, through which the publisher's native SDK is reached.
// The activity is looked up once, when the wrapper is made; every later call goes to it. Failures
// of a call (HostCallError) are not caught here: they reach the caller.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace Pellon {

class AndroidLudraPlayerInstance {
public:
    // The engine's player class on the host side, and its static field holding the activity.
    static constexpr const char* ANDROID_JAVE_CLASS_NAME = "com.ludra.player.LudraPlayerActivity";
    // Read once, by the constructor; an activity the host puts in this field later is not picked
    // up by an existing wrapper.
    static constexpr const char* kActivityField = "currentActivity";

    // Throws HostCallError when no host is installed or it has no activity.
    AndroidLudraPlayerInstance();

    void Call(const std::string& methodName);
    // The templates are told apart by the number of arguments, three at the most. HostValue must
    // be constructible from each argument type, or the call does not compile.
    template <class T1>
    void Call(const std::string& methodName, const T1& param1);
    template <class T1, class T2>
    void Call(const std::string& methodName, const T1& param1, const T2& param2);
    template <class T1, class T2, class T3>
    void Call(const std::string& methodName, const T1& param1, const T2& param2, const T3& param3);

    // R is bool or std::optional<std::string> (a host null reads as no text).
    template <class R>
    R CallReturn(const std::string& methodName);
    // R cannot be deduced and comes first, so the caller names it and leaves T1 out, as in
    // CallReturn<bool>(name, 5), where T1 becomes int.
    template <class R, class T1>
    R CallReturn(const std::string& methodName, const T1& param1);
    template <class R, class T1, class T2>
    R CallReturn(const std::string& methodName, const T1& param1, const T2& param2);

    void CallStatic(const std::string& methodName);
    template <class T1>
    void CallStatic(const std::string& methodName, const T1& param1);
    template <class T1, class T2>
    void CallStatic(const std::string& methodName, const T1& param1, const T2& param2);
    template <class T1, class T2, class T3>
    void CallStatic(const std::string& methodName, const T1& param1, const T2& param2, const T3& param3);

    void DebugLog(const std::string& log) const;

    // Hands out a HostObject by value; assigning to that copy leaves activity_ unchanged.
    engine::HostObject activity() const { return activity_; }

private:
    void Send(const std::string& methodName, const std::vector<engine::HostValue>& args);
    std::optional<std::string> SendText(const std::string& methodName, const std::vector<engine::HostValue>& args);
    bool SendBool(const std::string& methodName, const std::vector<engine::HostValue>& args);
    void SendStatic(const std::string& methodName, const std::vector<engine::HostValue>& args);
    template <class R>
    R Return(const std::string& methodName, const std::vector<engine::HostValue>& args);
    static std::string Text(const engine::HostValue& value) { return engine::HostValueText(value); }

    // Shared ownership keeps the host bridge alive as long as this wrapper, since every sender
    // goes through it.
    std::shared_ptr<engine::HostBridge> host_;
    engine::HostObject activity_;
};

template <class T1>
void AndroidLudraPlayerInstance::Call(const std::string& methodName, const T1& param1) {
    // With a single argument only the method name is logged, not the value; the longer forms log
    // both.
    DebugLog("Call methodName:" + methodName);
    Send(methodName, {engine::HostValue(param1)});
}

template <class T1, class T2>
void AndroidLudraPlayerInstance::Call(const std::string& methodName, const T1& param1, const T2& param2) {
    // Converted once and kept in a list, so the logged values are the ones sent. Braces keep the
    // order: args[0] is param1 and args[1] is param2.
    const std::vector<engine::HostValue> args{engine::HostValue(param1), engine::HostValue(param2)};
    DebugLog("Call methodName:" + methodName + " param1:" + Text(args[0]) + " param2:" + Text(args[1]));
    Send(methodName, args);
}

template <class T1, class T2, class T3>
void AndroidLudraPlayerInstance::Call(const std::string& methodName, const T1& param1, const T2& param2,
                                      const T3& param3) {
    const std::vector<engine::HostValue> args{engine::HostValue(param1), engine::HostValue(param2),
                                              engine::HostValue(param3)};
    DebugLog("Call methodName:" + methodName + " param1:" + Text(args[0]) + " param2:" + Text(args[1]) +
             " param3：" + Text(args[2]));
    Send(methodName, args);
}

template <class R>
R AndroidLudraPlayerInstance::Return(const std::string& methodName, const std::vector<engine::HostValue>& args) {
    // The test is made at compile time, and the branch not taken is not instantiated. Without
    // that, R as bool would also have to compile the return of an optional text, which does not
    // convert.
    if constexpr (std::is_same_v<R, bool>) return SendBool(methodName, args);
    else {
        // Any other R, such as int, stops the build here rather than failing at run time.
        static_assert(std::is_same_v<R, std::optional<std::string>>, "host calls answer bool or an optional text");
        return SendText(methodName, args);
    }
}

template <class R>
R AndroidLudraPlayerInstance::CallReturn(const std::string& methodName) {
    DebugLog("CallReturn methodName:" + methodName);
    // An empty list, not a missing one, stands for a method without arguments.
    return Return<R>(methodName, {});
}

template <class R, class T1>
R AndroidLudraPlayerInstance::CallReturn(const std::string& methodName, const T1& param1) {
    const std::vector<engine::HostValue> args{engine::HostValue(param1)};
    // Unlike Call with one argument, the value is logged here.
    DebugLog("CallReturn methodName:" + methodName + " param1:" + Text(args[0]));
    return Return<R>(methodName, args);
}

template <class R, class T1, class T2>
R AndroidLudraPlayerInstance::CallReturn(const std::string& methodName, const T1& param1, const T2& param2) {
    const std::vector<engine::HostValue> args{engine::HostValue(param1), engine::HostValue(param2)};
    DebugLog("CallReturn methodName:" + methodName + " param1:" + Text(args[0]) + "  param2:" + Text(args[1]));
    return Return<R>(methodName, args);
}

template <class T1>
void AndroidLudraPlayerInstance::CallStatic(const std::string& methodName, const T1& param1) {
    DebugLog("CallStatic methodName:" + methodName);
    SendStatic(methodName, {engine::HostValue(param1)});
}

template <class T1, class T2>
void AndroidLudraPlayerInstance::CallStatic(const std::string& methodName, const T1& param1, const T2& param2) {
    const std::vector<engine::HostValue> args{engine::HostValue(param1), engine::HostValue(param2)};
    DebugLog("CallStatic methodName:" + methodName + " param1:" + Text(args[0]) + " param2:" + Text(args[1]));
    SendStatic(methodName, args);
}

template <class T1, class T2, class T3>
void AndroidLudraPlayerInstance::CallStatic(const std::string& methodName, const T1& param1, const T2& param2,
                                            const T3& param3) {
    const std::vector<engine::HostValue> args{engine::HostValue(param1), engine::HostValue(param2),
                                              engine::HostValue(param3)};
    DebugLog("CallStatic methodName:" + methodName + " param1:" + Text(args[0]) + " param2:" + Text(args[1]) +
             " param3：" + Text(args[2]));
    SendStatic(methodName, args);
}

}  // namespace Pellon
