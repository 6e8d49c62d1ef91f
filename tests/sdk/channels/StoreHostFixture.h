#pragma once
// The store channel against the fake host: a scenario is read, installed as the host and hooked to
// the loop, then the facade is built on the store channel. Calls the game makes are read back from
// the host's call log.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FakeHost.h"
#include "engine/platform/HostBridge.h"
#include "sdk/channels/SarvoGoogleSdk.h"
#include "tests/sdk/SdkTestSupport.h"

namespace sdktest {

class StoreHostTest : public SdkTest {
protected:
    void TearDown() override {
        if (host) host->Detach();
        engine::HostBridge::Install(nullptr);
        SdkTest::TearDown();
    }

    void Start(const std::string& scenario) {
        // A fresh engine each time: an earlier channel's "(quarnsdk_callback)" would take the messages.
        if (host) host->Detach();
        engine::HostBridge::Install(nullptr);
        ResetSdkState();
        engine::Loop::SetFixedFrameTime(0.1);
        host = engine::FakeHost::FromText(scenario, "test scenario");
        engine::HostBridge::Install(host);
        host->Attach();
        SetChannel(Pellon::AppChannel::SarvoGoogle);
        ASSERT_NE(Sdk(), nullptr);
        ASSERT_NE(dynamic_cast<Pellon::SarvoGoogleSdk*>(Sdk()->channel()), nullptr);
    }

    // "METHOD ARG1|ARG2" of every call on the ad bridge object, in order.
    std::vector<std::string> AdBridgeCalls() const {
        std::vector<std::string> out;
        for (const engine::HostCall& call : host->calls()) {
            if (call.target != "AdBridge" || call.method == "getInstance") continue;
            std::string line = call.method;
            for (std::size_t i = 0; i < call.args.size(); ++i) line += (i ? "|" : " ") + call.args[i];
            out.push_back(line);
        }
        return out;
    }
    // The argument of every call of one method, in order.
    std::vector<std::string> ArgsOf(const std::string& method) const {
        std::vector<std::string> out;
        for (const engine::HostCall& call : host->CallsOf(method)) out.push_back(call.args.empty() ? "" : call.args[0]);
        return out;
    }

    std::shared_ptr<engine::FakeHost> host;
};

}  // namespace sdktest
