/*
 * Converts clock readings to Unix time: with a local offset of 3600, a local 7200 becomes 3600.
 */
#include "framework/archive/DateTime.h"

#include "engine/time/Time.h"

namespace MorvaneArchive {

DateTime DateTime::Now() { return {engine::Time::LocalNowSeconds(), DateTimeKind::Local}; }

double DateTime::ToUniversalSeconds() const {
    if (Kind == DateTimeKind::Utc) return Seconds;
    return Seconds - engine::Time::LocalOffsetSeconds();
}

}  // namespace MorvaneArchive
