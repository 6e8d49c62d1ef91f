#pragma once
// The answer holder of one host cache-size request: Complete(size) once, then dropped.
#include <cstdint>
#include <functional>

#include "sdk/core/CallBackHandler.h"

namespace Pellon {

class GetCacheSizeResultHandler : public CallBackHandler {
public:
    struct ResultData {
        std::int64_t Size = 0;
    };

    explicit GetCacheSizeResultHandler(std::function<void(std::int64_t)> complete) : Complete(std::move(complete)) {}

protected:
    void OnExecute(const std::any& data) override {
        auto complete = std::move(Complete);
        Complete = nullptr;
        const auto* result = std::any_cast<ResultData>(&data);
        if (complete && result) complete(result->Size);
    }

private:
    std::function<void(std::int64_t)> Complete;
};

}  // namespace Pellon
