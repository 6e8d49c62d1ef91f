#include "sdk/cloud/GetCloudArchiveKeysHandler.h"

#include "engine/core/Log.h"

namespace Pellon {

void GetCloudArchiveKeysHandler::OnExecute(const std::any& data) {
    auto success = std::move(_onSuccess);
    auto fail = std::move(_onFail);
    _onSuccess = nullptr;
    _onFail = nullptr;
    const auto* result = std::any_cast<ResultData>(&data);
    if (!result) {
        engine::Log::Error("[GetCloudArchiveKeysHandler] answer of the wrong kind for callback " + std::to_string(GetCallBackID()));
        if (fail) fail("bad answer");
        return;
    }
    if (result->IsSuccess) {
        if (success) success({result->Keys});
    } else if (fail) {
        fail(result->Ret);
    }
}

}  // namespace Pellon
