/*
 * Brings the outcome of a pre-download back to the caller: the answer reaches OnExecute as a
 * std::any, which picks one of the two callbacks.
 */
#pragma once
// The answer holder of one host pre-download: success() or fail(Error) once, then both dropped.
#include <functional>
#include <string>

#include "sdk/core/CallBackHandler.h"

namespace Pellon {

class PreDownloadAudioFilesResultHandler : public CallBackHandler {
public:
    struct ResultData {
        bool Success = false;
        std::string Error;
    };

    PreDownloadAudioFilesResultHandler(std::function<void()> success, std::function<void(const std::string&)> fail)
        : _success(std::move(success)), _fail(std::move(fail)) {}

protected:
    void OnExecute(const std::any& data) override {
        // The pointer form of any_cast gives null instead of throwing when data is empty or of
        // another type; that case ends in fail.
        const auto* result = std::any_cast<ResultData>(&data);
        auto success = std::move(_success);
        auto fail = std::move(_fail);
        // Cleared before either callback runs, so a nested second run finds nothing to call.
        _success = nullptr;
        _fail = nullptr;
        if (result && result->Success) {
            if (success) success();
        } else if (fail) {
            fail(result ? result->Error : std::string("no answer data"));
        }
    }

private:
    std::function<void()> _success;
    std::function<void(const std::string&)> _fail;
};

}  // namespace Pellon
