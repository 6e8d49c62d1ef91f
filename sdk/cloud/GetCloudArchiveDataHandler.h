#pragma once
// Answer holder for a channel whose host answers a cloud-save data query later by callback id
// (CallBackHandler). It answers at most once: both callbacks are dropped after the first answer.
#include <functional>
#include <string>

#include "sdk/core/CallBackHandler.h"
#include "sdk/records/CloudArchiveRecords.h"

namespace Pellon {

class GetCloudArchiveDataHandler : public CallBackHandler {
public:
    struct ResultData {
        bool IsSuccess = false;
        std::string Key;
        std::int64_t Version = 0;
        std::string Content;
        std::string Ret;
    };

protected:
    friend class CallBackHandler;
    GetCloudArchiveDataHandler(std::function<void(const CloudArchiveGetDateResult&)> success,
                               std::function<void(const std::string&)> fail)
        : _success(std::move(success)), _fail(std::move(fail)) {}
    // data is a ResultData.
    void OnExecute(const std::any& data) override;

private:
    std::function<void(const CloudArchiveGetDateResult&)> _success;
    std::function<void(const std::string&)> _fail;
};

}  // namespace Pellon
