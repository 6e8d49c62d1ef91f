/*
 * Answers the cloud save operations from one in-memory document, Cloud, which StartServer fills
 * from the preferences store and Save writes back whole. Both reads call their success callback
 * before they return and ignore the fail callback. SetData saves at once, while Update reaches
 * UploadSync only when Modify is set. StartServer has to run before the first write, because a
 * write saves whatever Cloud then holds over the stored text.
 */
#include "sdk/cloud/LocalHostCloudArchiveServer.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"

namespace Pellon {

LocalHostCloudArchiveServer* LocalHostCloudArchiveServer::Instance() {
    if (auto* present = instance_.Get()) return present;
    engine::SceneObject* object = engine::SceneObject::Create(kObjectName);
    engine::SceneObject::DontDestroyOnLoad(object);
    auto* server = object->AddComponent<LocalHostCloudArchiveServer>();
    instance_ = server;
    return server;
}

void LocalHostCloudArchiveServer::StartServer(int autoSyncTime) {
    engine::Prefs& prefs = engine::Prefs::Shared();
    const std::string key = KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY;
    const std::string stored = prefs.GetString(key, "");
    std::string error;
    if (!Cloud.FromJson(stored, &error)) {
        const std::string backupKey = key + kUnreadableSuffix;
        engine::Log::Error("[LocalHostCloudArchiveServer] the stored cloud document does not read (" + error +
                           "); its text is kept under " + backupKey);
        // The comparison spares a second disk write when the same unreadable text is met at the
        // next start; a different unreadable text replaces the earlier backup.
        if (prefs.GetString(backupKey, "") != stored) {
            prefs.SetString(backupKey, stored);
            prefs.Save();
        }
    }
    AutoSyncTime = autoSyncTime > 0 ? static_cast<float>(autoSyncTime) : 5.0f;
    IsRunning = true;
    Modify = false;
}

void LocalHostCloudArchiveServer::GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, Fail) {
    CloudArchiveGetKeysResult result;
    for (const auto& [key, item] : Cloud.Data) result.KeyVersion.push_back({item.Key, item.Version});
    if (success) success(result);
}

void LocalHostCloudArchiveServer::GetData(const std::string& key,
                                          std::function<void(const CloudArchiveGetDateResult&)> success, Fail) {
    CloudArchiveGetDateResult result{key, 0, ""};
    if (auto it = Cloud.Data.find(key); it != Cloud.Data.end())
        result = {it->second.Key, it->second.Version, it->second.Content};
    if (success) success(result);
}

void LocalHostCloudArchiveServer::SetData(const std::string& key, std::int64_t version, const std::string& content) {
    // An existing key keeps its place in the order and a new one goes to the end. The version is
    // not compared, so a lower one replaces a higher one.
    Cloud.Data[key] = LocalHostCloudArchive::DataItem(key, version, content);
    Modify = false;
    Save();
}

void LocalHostCloudArchiveServer::UploadSync() {
    Save();
    Modify = false;
}

void LocalHostCloudArchiveServer::TryAutoUploadSync() {
    if (Modify) UploadSync();
}

// A failed save is only logged: Cloud keeps the new data, and the next Save writes the whole
// document again.
void LocalHostCloudArchiveServer::Save() {
    engine::Prefs& prefs = engine::Prefs::Shared();
    prefs.SetString(KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY, Cloud.ToJson());
    if (auto r = prefs.Save(); !r.ok)
        engine::Log::Error("[LocalHostCloudArchiveServer] the cloud document could not be saved: " + r.error);
}

}  // namespace Pellon
