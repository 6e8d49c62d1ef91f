#pragma once
// A scope that logs how long an operation took:
//   { MorvaneUtils::OperationTimer timer("build level"); ... }   // "Time=12.5 ms;  GC times=0;  Tag:build level"
// There is no garbage collector, so the collection count is always 0.
#include <string>

#include "engine/core/Stopwatch.h"

namespace MorvaneUtils {

class OperationTimer {
public:
    explicit OperationTimer(std::string text);
    ~OperationTimer();
    OperationTimer(const OperationTimer&) = delete;
    OperationTimer& operator=(const OperationTimer&) = delete;

    // Writes the line; later calls (and the destructor) write nothing more.
    void Dispose();

private:
    static int CollectionCount() { return 0; }

    std::string mText;
    int mCollectionCount = 0;
    engine::Stopwatch mStopwatch;
    bool disposed_ = false;
};

}  // namespace MorvaneUtils
