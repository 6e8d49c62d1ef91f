#pragma once
// What the snapshot manager queues: key-list and read requests wait for the snapshot, writes are
// kept in arrival order until one can be applied.
#include <cstdint>
#include <functional>
#include <string>

#include "sdk/records/CloudArchiveRecords.h"

namespace Pellon {

struct SarvoCloudArchiveGetKeys {
    std::function<void(const CloudArchiveGetKeysResult&)> CloudArchiveGetKeysSuccessAction;
    std::function<void(const std::string&)> CloudArchiveGetKeysFailedAction;
};

struct SarvoCloudArchiveGetData {
    std::string DataKey;
    std::function<void(const CloudArchiveGetDateResult&)> CloudArchiveGetDataSuccessAction;
    std::function<void(const std::string&)> CloudArchiveGetDataFailedAction;
};

struct SarvoCloudArchiveSetData {
    std::string Key;
    std::int64_t Version = 0;
    std::string Content;
};

}  // namespace Pellon
