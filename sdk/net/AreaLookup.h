#pragma once
// The area of the client's address, shared by the facade (without a channel) and the channel base
// (through the channel's own address lookup and HTTP GET). Overseas builds answer a fixed overseas
// area without any request; others ask the IP-geolocation service whose base address is the
// setting PELLON_AREA_SERVICE, at "/json?ip=" + the escaped address.
#include <functional>
#include <string>

#include "sdk/records/DeviceRecords.h"
#include "sdk/records/HttpResults.h"

namespace Pellon {

class AreaLookup {
public:
    using Text = std::function<void(const std::string&)>;
    using GetIp = std::function<void(Text success, Text fail)>;
    using HttpGet = std::function<void(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success,
                                       Text fail)>;

    static constexpr const char* kPath = "/json?ip=";

    // The address comes from a server answer or a channel: percent-encoded (all but the unreserved
    // characters) so it cannot add query members or change the path.
    static std::string EscapeQueryValue(const std::string& text);

    static AreaData OverseasArea();
    static void Run(bool overseas, const GetIp& getIp, const HttpGet& httpGet, std::function<void(const AreaData&)> success,
                    Text fail);
};

}  // namespace Pellon
