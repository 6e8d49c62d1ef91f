#pragma once
// Sessions for a platform that first names the session of its next answer (ReceiveSession) and then
// sends the answer (Invoke). The answer is read as JSON into the session's record type and handed
// to its callback; an answer that does not read is logged and ends the session without a callback.
// Main thread only; session numbers only grow.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "sdk/net/PelJson.h"

namespace Pellon {

class ISessionCallBackResult {
public:
    virtual ~ISessionCallBackResult() = default;
    virtual std::int64_t Session() const = 0;
    virtual void SetSession(std::int64_t session) = 0;
};

class IParser {
public:
    virtual ~IParser() = default;
    // False (with the reason) when the text does not read.
    virtual bool Parser(const std::string& json, std::string& error) = 0;
};

class IExecute {
public:
    virtual ~IExecute() = default;
    virtual void Execute() = 0;
};

class SessionResultBase : public ISessionCallBackResult, public IParser, public IExecute {};

template <class T>
class SessionCallBackResult : public SessionResultBase {
public:
    SessionCallBackResult(std::int64_t session, std::function<void(const T&)> onExecute)
        : session_(session), onExecute_(std::move(onExecute)) {}

    std::int64_t Session() const override { return session_; }
    void SetSession(std::int64_t session) override { session_ = session; }
    bool Parser(const std::string& json, std::string& error) override {
        try {
            Rsp = PelJson::FromJson<T>(json);
            return true;
        } catch (const std::exception& e) {
            Rsp.reset();
            error = e.what();
            return false;
        }
    }
    void Execute() override {
        if (Rsp && onExecute_) onExecute_(*Rsp);
    }

    std::optional<T> Rsp;

private:
    std::int64_t session_;
    std::function<void(const T&)> onExecute_;
};

class SessionInvoker {
public:
    template <class T>
    static std::shared_ptr<ISessionCallBackResult> Bind(std::function<void(const T&)> execute) {
        const std::int64_t session = NextSession();
        auto result = std::make_shared<SessionCallBackResult<T>>(session, std::move(execute));
        Register(session, result);
        return result;
    }
    static void ReceiveSession(std::int64_t session);
    static void Invoke(const std::string& msg);

    static std::int64_t PendingSession();
    static bool IsRegistered(std::int64_t session);

private:
    static std::int64_t NextSession();
    static void Register(std::int64_t session, std::shared_ptr<SessionResultBase> result);
};

}  // namespace Pellon
