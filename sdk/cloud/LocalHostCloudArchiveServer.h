#pragma once
// The cloud of channels without a cloud save of their own: one document kept in the preferences
// store under KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY, answering every operation at
// once, inside the call, and never with a failure. Each write saves the preferences to disk.
// A stored document that does not read starts the store with what could be read; its text is kept
// under the same key + "_UNREADABLE" before any write replaces it, so nothing is lost.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "sdk/cloud/ICloudArchive.h"
#include "sdk/cloud/LocalHostCloudArchive.h"

namespace Pellon {

class LocalHostCloudArchiveServer : public engine::Component, public ICloudArchive {
public:
    static constexpr const char* KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY =
        "PELLON_SDK_KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY";
    static constexpr const char* kUnreadableSuffix = "_UNREADABLE";
    static constexpr const char* kObjectName = "本地云存档模拟";

    // Made on first use on its own scene object, which survives scene loads.
    static LocalHostCloudArchiveServer* Instance();

    // Reads the stored document; autoSyncTime of 0 or less becomes 5.
    void StartServer(int autoSyncTime);

    void GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, Fail fail) override;
    // A key never written answers version 0 and empty content, as a success.
    void GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)> success,
                 Fail fail) override;
    void SetData(const std::string& key, std::int64_t version, const std::string& content) override;
    void UploadSync() override;
    void TryAutoUploadSync();

    void Update() override { TryAutoUploadSync(); }

    LocalHostCloudArchive Cloud;
    float AutoSyncTime = 30.0f;
    bool IsRunning = false;
    bool Modify = false;

private:
    void Save();
    static inline engine::Ref<LocalHostCloudArchiveServer> instance_;
};

}  // namespace Pellon
