#pragma once
// A wall-clock reading with the clock it was read from, as the archive's start parameters carry it.
// A reading of no stated kind counts as local time when converted.
#include <cstdint>

namespace MorvaneArchive {

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
    // Seconds since 1970-01-01 00:00:00 as shown by the clock `Kind` names.
    double Seconds = 0.0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    static DateTime Now();  // local wall clock
    // Unix time in seconds; local and unspecified readings are taken back by the current local offset.
    double ToUniversalSeconds() const;
};

}  // namespace MorvaneArchive
