#pragma once
// UI operations for the operation queue: registered objects addressed by a numeric id through a
// small value handle. Ids start at 1 and are never reused; a released or unknown id reads as
// finished and invalid, and every operation on it does nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/ui/UIEvent.h"

namespace MorvaneUI {

enum class OperationStatus : int { Ready = 0, Running = 1, Finish = 2 };

class UIOperationHandler;

class UIOperation {
public:
    using HandlerFn = std::function<void(UIOperationHandler)>;

    explicit UIOperation(HandlerFn handler);

    static UIOperationHandler Create(HandlerFn handler);

    OperationStatus Status() const { return status_; }
    std::int64_t OperationId() const { return operationId_; }
    bool IsValid() const { return isValid_; }

    // Stores a different status and raises OnStateChanged; the same status changes nothing.
    void ChangeStatus(OperationStatus status);
    // Running (without notice), then the handler with the operation's handle.
    void Run();
    void Release();

    static OperationStatus _GetOperationStatus(std::int64_t id);
    static bool _IsValid(std::int64_t id);
    static void _ChangeOperationStatus(std::int64_t id, OperationStatus status);
    static void _RunOperation(std::int64_t id);
    static void _Release(std::int64_t id);

    // Raised with the id whenever ChangeStatus changes a status.
    static engine::UIEvent<std::int64_t>& OnStateChanged();

    static std::size_t LiveCount() { return Operations().size(); }

private:
    static std::map<std::int64_t, std::shared_ptr<UIOperation>>& Operations();
    static inline std::int64_t _idCounter = 0;

    OperationStatus status_ = OperationStatus::Ready;
    std::int64_t operationId_ = 0;
    bool isValid_ = true;
    HandlerFn handler_;
};

// The value handle: forwards everything to the registered operation of its id.
class UIOperationHandler {
public:
    UIOperationHandler() = default;
    explicit UIOperationHandler(std::int64_t id) : Id(id) {}

    OperationStatus GetStatus() const { return UIOperation::_GetOperationStatus(Id); }
    bool IsValid() const { return UIOperation::_IsValid(Id); }
    void ToRunningStatus() const { UIOperation::_ChangeOperationStatus(Id, OperationStatus::Running); }
    void ToFinishStatus() const { UIOperation::_ChangeOperationStatus(Id, OperationStatus::Finish); }
    void Run() const { UIOperation::_RunOperation(Id); }
    void Release() const { UIOperation::_Release(Id); }

    std::int64_t Id = 0;
};

}  // namespace MorvaneUI
