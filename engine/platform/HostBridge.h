#pragma once
// The bridge to the phone host app (the Java side on Android). The game calls named methods on
// host objects (the current activity, the ad bridge); the host answers later with a text message
// to a named scene object, which the engine delivers on the main thread in the Completions phase,
// one at a time, in send order.
//
// Desktop builds have no host: Current() answers null unless one is installed (the fake host of
// headless runs and tests). A call that fails on the host side throws HostCallError; callers
// decide whether to catch it.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// An argument as the host takes it: text, integers, floats or a boolean.
using HostValue = std::variant<std::string, std::int32_t, std::int64_t, float, double, bool>;

// Text form of an argument for logs: numbers as digits, booleans as True or False.
std::string HostValueText(const HostValue& value);

// Handle of a host object; 0 is no object.
struct HostObject {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(HostObject, HostObject) = default;
};

class HostCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HostBridge {
public:
    virtual ~HostBridge() = default;

    // A static field of a host class that holds an object (the activity of the player class).
    virtual HostObject GetStaticObject(const std::string& className, const std::string& field) = 0;
    // A static method of a host class answering an object (a singleton's getInstance).
    virtual HostObject CallStaticObject(const std::string& className, const std::string& method) = 0;

    // Instance method without result.
    virtual void Call(HostObject target, const std::string& method, const std::vector<HostValue>& args) = 0;
    // Instance method answering a text; a host null reads as no text.
    virtual std::optional<std::string> CallText(HostObject target, const std::string& method,
                                                const std::vector<HostValue>& args) = 0;
    // Instance method answering a boolean.
    virtual bool CallBool(HostObject target, const std::string& method, const std::vector<HostValue>& args) = 0;
    // Static method of the target's class, reached through the object.
    virtual void CallStatic(HostObject target, const std::string& method, const std::vector<HostValue>& args) = 0;

    // The installed host, or null. Installing replaces the previous one; null uninstalls.
    static std::shared_ptr<HostBridge> Current();
    static void Install(std::shared_ptr<HostBridge> host);

    // Host side: queues `text` for the component of scene object `objectName` that registered
    // `method`. Thread-safe; delivered in the next Completions phase. A message whose object or
    // method does not exist then is logged and dropped.
    static void SendToGame(const std::string& objectName, const std::string& method, const std::string& text);
    // Main thread only: delivers at once; false (and a log line) when nobody receives it.
    static bool DeliverNow(const std::string& objectName, const std::string& method, const std::string& text);
};

}  // namespace engine
