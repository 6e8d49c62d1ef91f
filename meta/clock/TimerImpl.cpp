/*
 * Derives each reading from UnixTime, which switches from the system clock to OffsetSec plus
 * uptime once an answer has been applied. Now adds the local offset to whole milliseconds, and
 * Today floors that to the day.
 */
#include "meta/clock/TimerImpl.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "sdk/core/PellonSdk.h"

namespace Brivo {

void TimerImpl::Init() {
    engine::SceneObject::DontDestroyOnLoad(gameObject());
}

double TimerImpl::UnixTime() const {
    if (!synchronized_) return engine::Time::UtcNowSeconds();
    return OffsetSec + engine::Time::realtimeSinceStartupAsDouble();
}

std::int64_t TimerImpl::UnixTimeMilliseconds() const {
    return static_cast<std::int64_t>(std::trunc(UnixTime() * 1000.0));
}

std::int64_t TimerImpl::UnixTimeSeconds() const {
    return static_cast<std::int64_t>(std::trunc(UnixTime()));
}

MorvaneArchive::DateTime TimerImpl::Now() const {
    const double ms = static_cast<double>(UnixTimeMilliseconds());
    return {ms / 1000.0 + engine::Time::LocalOffsetSeconds(), MorvaneArchive::DateTimeKind::Local};
}

MorvaneArchive::DateTime TimerImpl::Today() const {
    const double local = Now().Seconds;
    // A local time of 90000 s floors to 86400, the start of the second day.
    return {std::floor(local / 86400.0) * 86400.0, MorvaneArchive::DateTimeKind::Local};
}

void TimerImpl::Initialize(std::function<void()> success, std::function<void(const std::string&)> fail) {
    // The answer may come after this object is gone: the clock then stays untouched, but success
    // still runs.
    engine::Ref<TimerImpl> self(this);
    Pellon::PellonSdk::Instance()->GetNTP(
        [self, success](std::int64_t s) {
            if (TimerImpl* timer = self.Get()) timer->ApplyNetworkTime(s);
            if (success) success();
        },
        [fail](const std::string& error) {
            if (fail) fail(error);
        });
}

void TimerImpl::ApplyNetworkTime(std::int64_t s) {
    // Storing the answer minus the uptime lets later readings advance with the uptime: s = 1000 at
    // uptime 40 gives 960, so uptime 50 reads 1010.
    OffsetSec = static_cast<double>(s) - engine::Time::realtimeSinceStartupAsDouble();
    synchronized_ = true;
    engine::Log::Info("时间戳：" + std::to_string(s));
}

}  // namespace Brivo
