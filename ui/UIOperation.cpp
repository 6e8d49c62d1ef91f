/*
 * Keeps each operation made through Create in a static map under its id until it is released, so a
 * handle needs to hold only a number. Calls by id look the operation up first and fall back to a
 * default when it is gone. Status changes are announced through one event shared by all
 * operations.
 */
#include "ui/UIOperation.h"

namespace MorvaneUI {

std::map<std::int64_t, std::shared_ptr<UIOperation>>& UIOperation::Operations() {
    static std::map<std::int64_t, std::shared_ptr<UIOperation>> operations;
    return operations;
}

// The counter is raised before use, so id 0, which a default-made handle carries, never matches an
// operation.
UIOperation::UIOperation(HandlerFn handler) : operationId_(++_idCounter), handler_(std::move(handler)) {}

UIOperationHandler UIOperation::Create(HandlerFn handler) {
    auto op = std::make_shared<UIOperation>(std::move(handler));
    Operations().emplace(op->operationId_, op);
    return UIOperationHandler(op->operationId_);
}

void UIOperation::ChangeStatus(OperationStatus status) {
    if (status == status_) return;
    // Stored before the notice, so a listener that asks for the status by id already sees the new
    // one.
    status_ = status;
    OnStateChanged().Invoke(operationId_);
}

void UIOperation::Run() {
    status_ = OperationStatus::Running;
    // The handler may release this very operation, which drops handler_: call a copy.
    if (HandlerFn handler = handler_) handler(UIOperationHandler(operationId_));
}

void UIOperation::Release() {
    isValid_ = false;
    handler_ = nullptr;
    // Kept alive to the end of the call: the map may hold the last reference to this object.
    std::shared_ptr<UIOperation> keep;
    if (auto it = Operations().find(operationId_); it != Operations().end()) {
        keep = it->second;
        Operations().erase(it);
    }
}

namespace {
// Returns a shared owner, not a raw pointer: the operation then outlives a Run whose handler
// releases it from the map.
std::shared_ptr<UIOperation> Find(std::int64_t id, std::map<std::int64_t, std::shared_ptr<UIOperation>>& ops) {
    auto it = ops.find(id);
    return it == ops.end() ? nullptr : it->second;
}
}  // namespace

OperationStatus UIOperation::_GetOperationStatus(std::int64_t id) {
    auto op = Find(id, Operations());
    return op ? op->Status() : OperationStatus::Finish;
}

bool UIOperation::_IsValid(std::int64_t id) {
    auto op = Find(id, Operations());
    return op && op->IsValid();
}

void UIOperation::_ChangeOperationStatus(std::int64_t id, OperationStatus status) {
    if (auto op = Find(id, Operations())) op->ChangeStatus(status);
}

void UIOperation::_RunOperation(std::int64_t id) {
    if (auto op = Find(id, Operations())) op->Run();
}

void UIOperation::_Release(std::int64_t id) {
    if (auto op = Find(id, Operations())) op->Release();
}

engine::UIEvent<std::int64_t>& UIOperation::OnStateChanged() {
    static engine::UIEvent<std::int64_t> event;
    return event;
}

}  // namespace MorvaneUI
