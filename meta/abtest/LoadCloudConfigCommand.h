#pragma once
// Start-up step: the remote A/B switches, on the overseas channels only (Google, Sarvo Google,
// Velkor sea iOS): from the preferences cache, else from the channel with an 8 s time-out. Never
// keeps start-up waiting longer; a configuration that is not a JSON object is logged and skipped,
// and a cached one that is not is dropped from the cache so the channel is asked instead.
#include <memory>
#include <string>

#include "framework/command/TaskCommand.h"
#include "sdk/core/ActionHandler.h"

namespace Brivo {

class LoadCloudConfigCommand : public MorvaneUtils::TaskCommand {
public:
    static constexpr const char* kVersionKey = "fire_base_version";
    static constexpr const char* kDataKey = "firebaseData";
    static constexpr float kRequestTimeOut = 8.0f;

    // Parses text and applies it; false (nothing applied) when it is not a JSON object.
    static bool OverrideABTest(const std::string& text);

protected:
    void OnExecute() override;

private:
    void RequestFirebaseData();
    void RequestRemoteComplete(const std::string& r);

    std::shared_ptr<Pellon::ActionHandler<>> completion_;
};

}  // namespace Brivo
