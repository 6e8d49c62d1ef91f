#include "sdk/cloud/GetCloudArchiveDataHandler.h"

#include "engine/core/Log.h"

namespace Pellon {

void GetCloudArchiveDataHandler::OnExecute(const std::any& data) {
    auto success = std::move(_success);
    auto fail = std::move(_fail);
    _success = nullptr;
    _fail = nullptr;
    const auto* result = std::any_cast<ResultData>(&data);
    if (!result) {
        engine::Log::Error("[GetCloudArchiveDataHandler] answer of the wrong kind for callback " + std::to_string(GetCallBackID()));
        if (fail) fail("bad answer");
        return;
    }
    if (result->IsSuccess) {
        if (success) success({result->Key, result->Version, result->Content});
    } else if (fail) {
        fail(result->Ret);
    }
}

}  // namespace Pellon
