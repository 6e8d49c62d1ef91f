/*
 * Keeps one process-wide clock record, which BeginFrame advances and the getters read.
 * SetInFixedStep flips a flag that makes the delta getters answer with the fixed steps instead of
 * the frame's, so the same call suits both kinds of update. Wall time runs apart from this, taken
 * from an injected clock or the system. Nothing here locks.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <ctime>

namespace engine {
namespace {
struct TimeState {
    float delta = 0, unscaledDelta = 0;
    double time = 0, unscaledTime = 0, realtime = 0;
    std::int64_t frame = 0;
    float scale = 1, fixedStep = 0.02f, fixedUnscaledStep = 0.02f, maxDelta = 1.0f / 3.0f;
    bool inFixed = false;
    Time::WallClock wall;
    int localOffset = 0;
};
TimeState& S() {
    static TimeState s;
    return s;
}
}  // namespace

float Time::deltaTime() { return S().inFixed ? S().fixedStep : S().delta; }
float Time::unscaledDeltaTime() { return S().inFixed ? S().fixedUnscaledStep : S().unscaledDelta; }
float Time::time() { return static_cast<float>(S().time); }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
double Time::realtimeSinceStartupAsDouble() { return S().realtime; }
std::int64_t Time::frameCount() { return S().frame; }
float Time::timeScale() { return S().scale; }
// With the bound as first argument, std::max turns NaN into 0 as well as negatives.
void Time::setTimeScale(float scale) { S().scale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return S().fixedStep; }
void Time::setFixedDeltaTime(float step) { S().fixedStep = std::max(0.0001f, step); }
float Time::fixedUnscaledDeltaTime() { return S().fixedUnscaledStep; }
float Time::maximumDeltaTime() { return S().maxDelta; }
void Time::setMaximumDeltaTime(float value) { S().maxDelta = std::max(0.0001f, value); }
bool Time::inFixedTimeStep() { return S().inFixed; }

double Time::UtcNowSeconds() {
    if (S().wall) return S().wall();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int Time::LocalOffsetSeconds() {
    // The offset belongs to the injected clock, so the machine's time zone is not consulted while
    // one is set.
    if (S().wall) return S().localOffset;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

void Time::SetWallClock(WallClock clock, int localOffsetSeconds) {
    S().wall = std::move(clock);
    S().localOffset = localOffsetSeconds;
}

void Time::BeginFrame(double realNowSeconds, double frameDeltaSeconds) {
    TimeState& s = S();
    s.realtime = realNowSeconds;
    s.unscaledDelta = static_cast<float>(frameDeltaSeconds);
    s.unscaledTime += frameDeltaSeconds;
    // The cap comes before the scale: a 1 s hitch at scale 2 with the default cap gives about
    // 0.667, while unscaledTime still grows by 1.
    s.delta = std::min(s.unscaledDelta, s.maxDelta) * s.scale;
    s.time += s.delta;
    ++s.frame;
}

void Time::SetInFixedStep(bool inStep, float unscaledStep) {
    S().inFixed = inStep;
    S().fixedUnscaledStep = unscaledStep;
}

void Time::ResetForTests() {
    WallClock wall = std::move(S().wall);
    int offset = S().localOffset;
    // This wipes the whole record, so the wall clock and its offset are taken out first and put
    // back after.
    S() = TimeState{};
    S().wall = std::move(wall);
    S().localOffset = offset;
}

}  // namespace engine
