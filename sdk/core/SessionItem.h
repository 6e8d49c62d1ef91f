#pragma once
// A request that carries its own data and waits for one JSON answer under its session id. Only an
// item made with a callback is registered. Main thread only; ids only grow.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Pellon {

class SessionItem {
public:
    using Callback = std::function<void(const std::string& json)>;

    static std::shared_ptr<SessionItem> Create(std::string method, std::any sendData, Callback cb);

    std::int64_t GetSession() const { return SessionId; }
    const std::string& MethodName() const { return methodName_; }
    const std::any& SendData() const { return sendData_; }
    const Callback& OnExecute() const { return onExecute_; }
    // Drops the data and the callback; the registration stays.
    void Dispose();

    // Calls the session's callback with json once and removes the session; unknown ids do nothing.
    static void Invoke(std::int64_t session, const std::string& json);
    static void KillSession(std::int64_t session);
    static bool IsRegistered(std::int64_t session);

    const std::int64_t SessionId;

private:
    SessionItem(std::int64_t id, std::string method, std::any sendData, Callback cb);

    std::string methodName_;
    std::any sendData_;
    Callback onExecute_;
};

}  // namespace Pellon
