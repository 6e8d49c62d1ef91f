#include "game/RunRecorder.h"

namespace Brivo {

RunRecorder::RunRecorder(const std::string& tracePath) {
    if (!tracePath.empty()) trace_.emplace(tracePath);
    handler_ = engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [this] { Observe(); });
}

RunRecorder::~RunRecorder() { engine::Loop::RemovePhaseHandler(handler_); }

void RunRecorder::Observe() {}

void RunRecorder::Sample(std::int64_t) {}

void RunRecorder::End(Ending how) { ending_ = how; }

std::string RunRecorder::Summary() const { return {}; }

std::string RunRecorder::WriteTrace() { return trace_ ? trace_->Write() : std::string(); }

}  // namespace Brivo
