/*
 * Processes queued operations in order, in a loop that ends at an empty queue or a head still
 * running. Enqueue only appends; Run, Interrupt or a status notice for the head starts the loop.
 * The busy flag keeps these from entering it again while a handler runs.
 */
#include "ui/UIOperationQueue.h"

#include "engine/scene/SceneObject.h"

namespace MorvaneUI {

UIOperationQueue::~UIOperationQueue() {
    if (listener_) UIOperation::OnStateChanged().RemoveListener(listener_);
}

IOperationQueue& UIOperationQueue::Enqueue(std::function<void()> action) {
    _queue.push_back(UIOperation::Create([action = std::move(action)](UIOperationHandler handle) {
        if (action) action();
        // When the loop runs this, the notice is ignored because the queue is busy; the loop
        // itself sees Finish on its next pass.
        handle.ToFinishStatus();
    }));
    return *this;
}

IOperationQueue& UIOperationQueue::Enqueue(UIOperation::HandlerFn handler) {
    _queue.push_back(UIOperation::Create(std::move(handler)));
    return *this;
}

void UIOperationQueue::Interrupt() {
    std::deque<UIOperationHandler> dropped;
    dropped.swap(_queue);
    for (const UIOperationHandler& handle : dropped) handle.Release();
    if (!_isHandling) HandleOperation();
}

void UIOperationQueue::Run() {
    if (!_isHandling) HandleOperation();
}

void UIOperationQueue::Initialize() {
    if (gameObject() && !gameObject()->transform()->parent()) engine::SceneObject::DontDestroyOnLoad(gameObject());
    if (!listener_) listener_ = UIOperation::OnStateChanged().AddListener([this](std::int64_t id) { OnStateChanged(id); });
}

void UIOperationQueue::HandleOperation() {
    _isHandling = true;
    // A handler that throws leaves its operation Running at the head; the queue must not stay
    // marked busy, or a later ToFinishStatus could never resume it.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{_isHandling};
    while (!_queue.empty()) {
        // Copied, since the handle is still needed for Release after pop_front has removed the
        // element.
        const UIOperationHandler head = _queue.front();
        if (!head.IsValid()) {
            _queue.pop_front();
            continue;
        }
        const OperationStatus status = head.GetStatus();
        if (status == OperationStatus::Ready) {
            head.Run();
        } else if (status == OperationStatus::Finish) {
            _queue.pop_front();
            head.Release();
        } else {
            break;
        }
    }
}

void UIOperationQueue::OnStateChanged(std::int64_t id) {
    // Say 5 is the running head and 6 waits: 6 finishing early does nothing yet, and once 5
    // finishes the loop drops 6 without running it.
    if (!_isHandling && !_queue.empty() && _queue.front().Id == id) HandleOperation();
}

}  // namespace MorvaneUI
