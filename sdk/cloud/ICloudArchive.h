#pragma once
// The operations of a cloud-save back end.
#include <cstdint>
#include <functional>
#include <string>

#include "sdk/records/CloudArchiveRecords.h"

namespace Pellon {

class ICloudArchive {
public:
    using Fail = std::function<void(const std::string&)>;
    virtual ~ICloudArchive() = default;
    virtual void GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, Fail fail) = 0;
    virtual void GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)> success,
                         Fail fail) = 0;
    virtual void SetData(const std::string& key, std::int64_t version, const std::string& content) = 0;
    virtual void UploadSync() = 0;
};

}  // namespace Pellon
