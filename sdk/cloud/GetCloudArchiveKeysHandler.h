#pragma once
// Answer holder for a channel whose host answers a cloud-save key query later by callback id
// (CallBackHandler). It answers at most once: both callbacks are dropped after the first answer.
#include <functional>
#include <string>
#include <vector>

#include "sdk/core/CallBackHandler.h"
#include "sdk/records/CloudArchiveRecords.h"

namespace Pellon {

class GetCloudArchiveKeysHandler : public CallBackHandler {
public:
    struct ResultData {
        bool IsSuccess = false;
        std::vector<ArchiveKeyInfo> Keys;
        std::string Ret;
    };

protected:
    friend class CallBackHandler;
    GetCloudArchiveKeysHandler(std::function<void(const CloudArchiveGetKeysResult&)> onSuccess,
                               std::function<void(const std::string&)> onFail)
        : _onSuccess(std::move(onSuccess)), _onFail(std::move(onFail)) {}
    void OnExecute(const std::any& data) override;

private:
    std::function<void(const CloudArchiveGetKeysResult&)> _onSuccess;
    std::function<void(const std::string&)> _onFail;
};

}  // namespace Pellon
