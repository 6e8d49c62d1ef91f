#pragma once
// The platform cloud save of channels that log the player in to the publisher's game platform.
// Key lists and single keys are read by HTTP; writes are collected in memory and every changed key
// is uploaded by a numbered sync work (DorvArchiveSyncWork.h), one record per request. The first
// automatic sync comes about 5 s after Initialize, later ones every 20 s; a failed upload is tried
// again about 3 s later with every changed key and a new work id.
//
// Requests go through the facade's HttpPost to SERVER_URL() + "/dorv_archive/" + path, as one JSON
// object {user_id, user_token, data}; answers are {ret, data} with ret "ok" on success. Answers
// larger than kMaxAnswerBytes, or that do not read, fail with a clear text.
//
// Writes made before Initialize are kept and go with the first sync after it; reads before it
// fail with "userUnLogin". Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "sdk/cloud/DorvArchiveSyncWork.h"
#include "sdk/cloud/ICloudArchive.h"
#include "sdk/net/PelJson.h"

namespace Pellon {

struct DorvArchiveReqAllKeyData {
    std::vector<ArchiveKeyInfo> keys;
    int count = 0;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("keys", self.keys);
        field("count", self.count);
    }
};

struct DorvArchiveReq64KData {
    std::int64_t version = 0;
    std::string key;
    std::string content;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("version", self.version);
        field("key", self.key);
        field("content", self.content);
    }
};

class DorvCloudArchive : public engine::Component,
                         public ICloudArchive,
                         public ISave64KWork,
                         public IDorvArchiveSyncWorkListener {
public:
    using Action = std::function<void()>;
    using Callback = std::function<void(bool ok, const std::string& text)>;

    static constexpr const char* kObjectName = "DorvCloudArchive";
    static constexpr const char* kArchivePath = "/dorv_archive/";
    static constexpr const char* kPathAllKeys = "/user/archive/req_allkey";
    static constexpr const char* kPath64K = "/user/archive/req_64k";
    static constexpr const char* kPathSave = "/user/archive/save_64k_work";
    static constexpr const char* kUnLoginError = "userUnLogin";
    static constexpr const char* kUnLoginToast = "unlogin,retry after login";
    static constexpr int kTimeOutSeconds = 60;
    static constexpr std::size_t kMaxAnswerBytes = std::size_t{8} << 20;

    // The platform API server's base address (a setting) + "/dorv_archive/".
    static std::string SERVER_URL();
    static std::string ArchiveBaseAddress() { return SERVER_URL() + kArchivePath; }
    // Shared by every client: 5 until the first sync, 20 after.
    static inline float AUTO_SYNC_TIME = 5.0f;

    static DorvCloudArchive* CreateInstance();

    void Initialize(std::int64_t userid, std::string userToken, Action onSyncBegin, Action onSyncEnd);

    void GetArchiveKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, Fail fail);
    void GetArchiveData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)> success, Fail fail);
    void SetArchiveData(const std::string& key, std::int64_t version, const std::string& content);
    void UploadSyncArchive() { TrySync(); }
    void TrySync();

    void GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, Fail fail) override {
        GetArchiveKeys(std::move(success), std::move(fail));
    }
    void GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)> success, Fail fail) override {
        GetArchiveData(key, std::move(success), std::move(fail));
    }
    void SetData(const std::string& key, std::int64_t version, const std::string& content) override {
        SetArchiveData(key, version, content);
    }
    void UploadSync() override { UploadSyncArchive(); }

    void Save64KWork(const std::string& key, std::int64_t version, const std::string& content, bool isEnd,
                     const std::string& workId, std::function<void()> success, std::function<void()> fail) override;
    void OnSyncWorkSuccess(DorvArchiveSyncWork& work) override;
    void OnSyncWorkFail(DorvArchiveSyncWork& work) override;

    void Update() override;

    bool IsRunning = false;
    float CurrentSyncTime = 0.0f;
    nlohmann::ordered_map<std::string, DorvArchiveKeyData> Modifies;
    int TimeOutSeconds = kTimeOutSeconds;

    const std::shared_ptr<DorvArchiveSyncWork>& syncWork() const { return _syncWork; }

private:
    void Api(const std::string& path, Json data, Callback cb);
    void NewSyncWork(std::vector<DorvArchiveKeyData> records);
    static void ShowUnLoginToast();

    std::int64_t _userid = 0;
    std::string _userToken;
    std::shared_ptr<DorvArchiveSyncWork> _syncWork;
    std::string _cacheWorkId;
    Action _onSyncBegin, _onSyncEnd;
};

}  // namespace Pellon
