#pragma once
// The application root, as far as the player data and the log need it: the selected account, the
// main-thread identity, the quit and pause switches, the run statistics, the hand-over of calls from
// other threads and the error-report metadata and hooks. The scene flow and the frame clocks of the
// root come with the application skeleton.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Varnel::Database {
class AccountData;
}
namespace Brivo {
class UserData;
}

namespace Varnel {

class RuntimeStatisticsBase;

class MainBase : public engine::Component {
public:
    MainBase();
    ~MainBase() override;

    static engine::Ref<MainBase> _instance;
    static bool quitting;
    // The selected account; set by the database's start-up load.
    static std::shared_ptr<Varnel::Database::AccountData> account;
    static std::thread::id ludraMainThread;
    // Whole unscaled milliseconds of this frame, at most 1000 (the asset load queue's stuck clock).
    static std::int32_t unscaledDeltaTimeMillis;

    // The runner's saved values, held by the data handler singleton; nullptr while there is none.
    static Brivo::UserData* UserDataInstance();
    static bool IsLudraMainThread();
    // Whether a root exists; safe from any thread.
    static bool RootExists() { return rootCount_.load() > 0; }
    // Any thread: runs `callback` on the main thread in a later frame.
    static void CallOnMainThread(std::function<void()> callback);

    static std::int32_t SecondsSinceEpoch();
    static std::int32_t SecondsSinceEpochNow();

    void GetCurrentCultureString();
    // Meant to start the ad mediation SDK; there is none in this game.
    void initIronSource(const std::string& userId);

    bool menuIsLoading = false;
    bool _ignoreApplicationPause = false;
    std::string currentCulture;
    std::unique_ptr<RuntimeStatisticsBase> RuntimeStatisticsBaseValues;

    // Error-report metadata, in the order each key was first set.
    std::vector<std::pair<std::string, std::string>> errorReportingMetaDatas;
    static void SetCustomMetadataCallback();
    static void SetErrorLogMetaData(const std::string& key, const std::string& value);
    static std::string GetErrorReportingMetaDatasString();
    static std::string GetStackTraceString(int skipFrames);
    static void SendErrorMessageToServer(const std::string& message, std::string stackTraceString, int skipFrames);

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual std::unique_ptr<RuntimeStatisticsBase> CreateRuntimeStatistics();
    virtual void SetCustomMetadata(std::string& loadings);
    virtual void SendErrorMessageToServerImpl(std::int32_t problem_id, const std::string& message,
                                              const std::string& stacktrace,
                                              const std::vector<std::string>& metadataNames,
                                              const std::vector<std::string>& metadataStrings) = 0;

private:
    static std::atomic<int> rootCount_;
    bool counted_ = false;
};

}  // namespace Varnel
