#pragma once
// A queue that runs UI operations strictly one after another: each starts only once the one before
// reported that it finished, so work spanning frames (an animated open, a load) can be sequenced.
#include <functional>

#include "ui/UIOperation.h"

namespace MorvaneUI {

class IOperationQueue {
public:
    virtual ~IOperationQueue() = default;
    // A plain action: it counts as finished when it returns. Does not start processing.
    virtual IOperationQueue& Enqueue(std::function<void()> action) = 0;
    // An operation that calls ToFinishStatus on its handle itself, possibly frames later.
    virtual IOperationQueue& Enqueue(UIOperation::HandlerFn handler) = 0;
    // Drops and releases everything queued.
    virtual void Interrupt() = 0;
    // Starts processing unless it runs already.
    virtual void Run() = 0;
};

}  // namespace MorvaneUI
