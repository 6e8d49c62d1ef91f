#pragma once
// The SDK layer's HTTP client: a component on its own scene object whose GET and POST requests run
// as routines on it, advancing frame by frame (no answer ever comes inside the call). Outcomes are
// success (with body, headers and status) or fail (with the request's error text, also for an
// answer of status 400 or above); nothing is thrown to the caller. Destroying the object ends its
// requests without callbacks.
#include <functional>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "sdk/records/HttpResults.h"

namespace engine {
class HttpClient;
}

namespace Pellon {

class PelHttpClient : public engine::Component {
public:
    using GetSuccess = std::function<void(const HttpGetSuccessResult&)>;
    using PostSuccess = std::function<void(const HttpPostSuccessResult&)>;
    using Fail = std::function<void(const std::string&)>;

    static constexpr const char* kObjectName = "PelHttpClient";

    // A new scene object "PelHttpClient" with the client. Callers that keep it mark it to survive
    // scene loads.
    static PelHttpClient* CreateInstance();

    // timeOut in whole seconds; 0 or less: no time-out of its own. Headers are sent in their order.
    void Get(std::string url, GetSuccess success, Fail fail, HeaderMap header = {}, int timeOut = 0);
    void Post(std::string url, std::string postData, PostSuccess success, Fail fail, HeaderMap header = {},
              int timeOut = 0);

    // The routines themselves, for callers that run them on a component of their own.
    engine::Routine IELudraHttpGet(std::string url, GetSuccess success, Fail fail, HeaderMap header, int timeOut);
    engine::Routine IELudraHttpPost(std::string url, std::string postData, PostSuccess success, Fail fail,
                                    HeaderMap header, int timeOut);

    std::size_t inFlightCount() const;

private:
    std::shared_ptr<engine::HttpClient> Client();
    std::shared_ptr<engine::HttpClient> client_;
};

}  // namespace Pellon
