#pragma once
// A job that is one callback: the start-up runs its own steps through the level queue this way.
#include <functional>
#include <string>

#include "core/jobs/JobQueue.h"

namespace Brivo::JobQueueJobs {

class MethodCall : public Varnel::JobQueue::JobBase {
public:
    using Dcallback = std::function<UPDATE_STATUS(Varnel::JobQueue&)>;

    explicit MethodCall(Dcallback call) : callback(std::move(call)) {}

    Dcallback callback;

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override {
        return callback ? callback(jobQueue) : UPDATE_STATUS::Done;
    }
    std::string ToString() const override { return "JobQueueJobs.MethodCall"; }
};

}  // namespace Brivo::JobQueueJobs
