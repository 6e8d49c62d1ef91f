#pragma once
// Base addresses of the publisher's game platform for the development and the release
// environment. Every server is a setting (SdkSettings.h); only the paths are fixed here.
#include <string>

namespace Pellon {

struct DorvAddress {
    std::string ServiceBaseAddress;
    std::string UserApiBaseAddress;
    std::string ToolsApiBaseAddress;
};

class DorvSetting {
public:
    // The platform's development server and the publisher's tools API server ("http://host:port").
    static constexpr const char* kDevelopmentServer = "PELLON_DORV_DEVELOPMENT_SERVER";
    static constexpr const char* kToolsApiServer = "PELLON_DORV_TOOLS_API_SERVER";
    // The development user's password; sent only in the development login body, never logged.
    static constexpr const char* kDevelopmentPassword = "PELLON_DORV_DEVELOPMENT_PASSWORD";

    static inline bool Development = false;

    static DorvAddress DevelopmentAddress();
    static DorvAddress ReleaseAddress();
    static DorvAddress Address() { return Development ? DevelopmentAddress() : ReleaseAddress(); }
};

}  // namespace Pellon
