#pragma once
// Numbered callbacks for platforms that answer a request by id. Make<T>(...) registers a new
// handler under the next id (the first is 1; ids are never reused); the caller sends
// GetCallBackID() with its request. Run(id, data) removes the registration and then runs the
// handler, so each handler answers once; other waiting handlers are untouched. An answer that never
// comes leaves its entry for the rest of the run. Main thread only.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace Pellon {

class ICallBackHandler {
public:
    virtual ~ICallBackHandler() = default;
    virtual void Execute(const std::any& data) = 0;
};

class IGetCallBackID {
public:
    virtual ~IGetCallBackID() = default;
    virtual std::int64_t GetCallBackID() const = 0;
};

class CallBackHandler : public ICallBackHandler, public IGetCallBackID {
public:
    template <class T, class... A>
    static std::shared_ptr<T> Make(A&&... args) {
        auto handler = std::shared_ptr<T>(new T(std::forward<A>(args)...));
        Register(handler);
        return handler;
    }

    // This handler's own id (not whatever id was given out last).
    std::int64_t GetCallBackID() const override { return id_; }
    // Unknown or already answered ids do nothing.
    static void Run(std::int64_t callbackId, const std::any& data);
    void Execute(const std::any& data) override;

    static bool IsRegistered(std::int64_t callbackId);
    static std::size_t RegisteredCount();

protected:
    CallBackHandler();
    virtual void OnExecute(const std::any& data) = 0;

private:
    static void Register(std::shared_ptr<CallBackHandler> handler);
    std::int64_t id_;
};

}  // namespace Pellon
