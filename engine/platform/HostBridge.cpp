/*
 * Holds the installed host behind a lock and carries host messages to scene objects. SendToGame
 * may run on a host thread, so it just queues the message; DeliverNow later looks up the receiver
 * on the main thread and logs when there is none.
 */
#include "engine/platform/HostBridge.h"

#include <mutex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

std::mutex& HostLock() {
    static std::mutex lock;
    return lock;
}

// Read and replaced under HostLock; take that lock before touching the reference.
std::shared_ptr<HostBridge>& Installed() {
    static std::shared_ptr<HostBridge> host;
    return host;
}

}  // namespace

std::string HostValueText(const HostValue& value) {
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return Shortest(v); }
        std::string operator()(double v) const { return Shortest(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        static std::string Shortest(double v) {
            std::ostringstream out;
            // Nine significant digits tell any two floats apart, so 0.1f prints as 0.100000001
            // while the double 0.1 prints as 0.1. Trailing zeros go (2.0 prints as 2), and large
            // values switch to exponent form.
            out.precision(9);
            out << v;
            return out.str();
        }
    };
    return std::visit(Visitor{}, value);
}

std::shared_ptr<HostBridge> HostBridge::Current() {
    std::lock_guard lock(HostLock());
    // The caller gets its own shared reference, so a host it is using stays alive even if Install
    // replaces it meanwhile.
    return Installed();
}

void HostBridge::Install(std::shared_ptr<HostBridge> host) {
    std::lock_guard lock(HostLock());
    Installed() = std::move(host);
}

void HostBridge::SendToGame(const std::string& objectName, const std::string& method, const std::string& text) {
    // The strings are copied because the caller's may be gone by delivery. The object is looked up
    // then too, so one created after sending can still receive the message.
    Loop::CallOnMainThread([objectName, method, text] { DeliverNow(objectName, method, text); });
}

bool HostBridge::DeliverNow(const std::string& objectName, const std::string& method, const std::string& text) {
    SceneObject* object = SceneObject::Find(objectName);
    if (!object) {
        Log::Warning("[HostBridge] no object " + objectName + " for host message " + method + "; dropped");
        return false;
    }
    // A receiver that throws is logged by SendMessage; the next message is delivered as usual.
    if (object->SendMessage(method, text)) return true;
    Log::Warning("[HostBridge] " + objectName + " has no receiver for host message " + method + "; dropped");
    return false;
}

}  // namespace engine
