#pragma once
// Requests to the publisher platform's user API, carrying the player's platform login.
#include <functional>
#include <string>

#include "sdk/net/PelJson.h"
#include "sdk/records/DorvApiResponse.h"

namespace Pellon {

class IDorvApi {
public:
    virtual ~IDorvApi() = default;
    virtual void DorvApi_User(const std::string& route, const Json& body, std::function<void(const DorvApiResponse&)> success,
                              std::function<void(const std::string&)> fail) = 0;
};

}  // namespace Pellon
