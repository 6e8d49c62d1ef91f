#pragma once
// The game clock: network time plus the engine's real time since start-up, so a player who moves
// the device clock moves no reading once network time is known. Until the first network answer
// the clock reads the system's UTC clock (never 1970 plus uptime).
#include <cstdint>
#include <functional>
#include <string>

#include "framework/archive/DateTime.h"
#include "framework/singleton/ComponentSingleton.h"

namespace Brivo {

class TimerImpl : public MorvaneUtils::ComponentSingleton<TimerImpl> {
public:
    void Init() override;

    // Unix seconds at real time 0; meaningful once synchronised.
    double OffsetSec = 0.0;
    bool IsSynchronized() const { return synchronized_; }

    // Unix time in seconds, with fraction.
    double UnixTime() const;
    std::int64_t UnixTimeMilliseconds() const;
    std::int64_t UnixTimeSeconds() const;
    MorvaneArchive::DateTime Now() const;    // local date-time
    MorvaneArchive::DateTime Today() const;  // local midnight of Now

    // Asks the channel for network time; each call is its own request and the last answer wins.
    void Initialize(std::function<void()> success = {}, std::function<void(const std::string&)> fail = {});
    // The step of an answer: s Unix seconds, at the current real time.
    void ApplyNetworkTime(std::int64_t s);

private:
    bool synchronized_ = false;
};

}  // namespace Brivo
