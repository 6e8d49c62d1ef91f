#pragma once
#include <optional>
#include <string>

#include "framework/archive/DateTime.h"

namespace MorvaneArchive {

// What the archive is opened with. An empty user opens the archive of "default"; without a
// DateTimeNow the local wall clock is read.
struct InitializeParams {
    std::optional<DateTime> DateTimeNow{};
    std::string User{};
};

}  // namespace MorvaneArchive
