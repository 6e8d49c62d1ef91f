/*
 * Takes its starting values in the constructor and logs the difference once, either on an explicit
 * Dispose or when the scope ends.
 */
#include "framework/utils/OperationTimer.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace MorvaneUtils {

// The stopwatch is declared after the text and the count, so it starts once both are stored.
OperationTimer::OperationTimer(std::string text)
    : mText(std::move(text)), mCollectionCount(CollectionCount()), mStopwatch(engine::Stopwatch::StartNew()) {}

OperationTimer::~OperationTimer() { Dispose(); }

void OperationTimer::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    engine::Log::Info(fmt::format("Time={0} ms;  GC times={1};  Tag:{2}", mStopwatch.ElapsedMilliseconds(),
                                  CollectionCount() - mCollectionCount, mText));
}

}  // namespace MorvaneUtils
