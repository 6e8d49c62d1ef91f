#pragma once
// The UI manager's operation queue, a component on the manager's object. Processing runs the head
// when Ready, drops it when Finish (or released), and stops at a Running head; an operation that
// finishes later resumes the queue through UIOperation's status notice.
#include <deque>

#include "engine/scene/Component.h"
#include "ui/IOperationQueue.h"

namespace MorvaneUI {

class UIOperationQueue : public engine::Component, public IOperationQueue {
public:
    ~UIOperationQueue() override;

    IOperationQueue& Enqueue(std::function<void()> action) override;
    IOperationQueue& Enqueue(UIOperation::HandlerFn handler) override;
    void Interrupt() override;
    void Run() override;

    // Keeps the queue's object across scene loads and follows the operations' status changes.
    void Initialize();

    std::size_t Count() const { return _queue.size(); }

private:
    void HandleOperation();
    void OnStateChanged(std::int64_t id);

    std::deque<UIOperationHandler> _queue;
    bool _isHandling = false;
    engine::UIEvent<std::int64_t>::ListenerId listener_ = 0;
};

}  // namespace MorvaneUI
