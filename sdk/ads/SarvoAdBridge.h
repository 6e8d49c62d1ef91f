#pragma once
// The publisher's ad bridge in the host app: a singleton object of its own (not the activity), got
// from its class's static "getInstance" when the wrapper is made. A failing call never reaches the
// game: it is written to the error log, a query answers false and a show or hide does nothing more.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace Pellon {

class SarvoAdBridge {
public:
    static constexpr const char* kJavaClass = "com.quarn.sdk.ludra.helper.AdBridge";

    // Without a host, or when the look-up fails, every later call is logged as failed.
    explicit SarvoAdBridge(std::shared_ptr<engine::HostBridge> host);

    void Call(const std::string& method, const std::vector<engine::HostValue>& params = {});
    // False after a failed call.
    bool CallReturnBool(const std::string& method, const std::vector<engine::HostValue>& params = {});

private:
    std::shared_ptr<engine::HostBridge> host_;
    engine::HostObject _bridge;
};

}  // namespace Pellon
