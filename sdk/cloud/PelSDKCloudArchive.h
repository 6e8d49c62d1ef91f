#pragma once
// The mini-game cloud save: one whole document on the mini-game SDK server, with a local copy in
// the preferences store (per user id). Before the first operation is answered the server's copy is
// fetched once and the newer of the two kept; reads come from the local copy, each write is stamped
// with the server-corrected time and saved locally, and the whole document is uploaded every 30 s
// when something changed. The channel supplies the GET and POST functions (they carry its login).
//
// A fetch that fails in any way (transport error, error status, unreadable answer, succeed false,
// no answer within ComparisonTimeOutSeconds) answers every waiting operation with failure and
// leaves the comparison to be tried again by the next operation, so a local copy that may be stale
// is never uploaded over the server's. A local copy at least as new as the server's version known
// at Initialize skips the fetch. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "sdk/cloud/ICloudArchive.h"
#include "sdk/net/PelJson.h"
#include "sdk/records/HttpResults.h"

namespace Pellon {

enum class ComparisonStatus { None = 0, InComparison = 1, Success = 2 };

class PelSDKCloudArchive : public engine::Component, public ICloudArchive {
public:
    // The document and the fetch answer (the store channel has an ArchiveDataItem of its own).
    struct ArchiveDataItem {
        std::string key;
        std::int64_t version = 0;
        std::string content;

        template <class Self, class V>
        static void Fields(Self& self, V&& field) {
            field("key", self.key);
            field("version", self.version);
            field("content", self.content);
        }
    };

    struct CloudArchiveData {
        std::int64_t WriteTime = -1;  // Unix milliseconds of the last local write
        std::vector<ArchiveDataItem> Items;

        template <class Self, class V>
        static void Fields(Self& self, V&& field) {
            field("WriteTime", self.WriteTime);
            field("Items", self.Items);
        }
    };

    struct GetGameArchiveRsp {
        struct Data {
            std::string archive;
            bool hasArchive = false;

            template <class Self, class V>
            static void Fields(Self& self, V&& field) {
                field("archive", self.archive);
                field("hasArchive", self.hasArchive);
            }
        };
        bool succeed = false;
        std::int64_t code = 0;
        std::string codeMsg;
        Data data;

        template <class Self, class V>
        static void Fields(Self& self, V&& field) {
            field("succeed", self.succeed);
            field("code", self.code);
            field("codeMsg", self.codeMsg);
            field("data", self.data);
        }
    };

    using ApiGetDelegate = std::function<void(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success,
                                              std::function<void(const std::string&)> fail)>;
    using ApiPostDelegate =
        std::function<void(const std::string& url, const std::string& body, std::function<void(const HttpPostSuccessResult&)> success,
                           std::function<void(const std::string&)> fail)>;
    using ArchiveComparisonCompleteTaskDelegate = std::function<void(bool success, const std::string& err)>;
    using Action = std::function<void()>;

    static constexpr const char* kObjectName = "PelSDKCloudArchive";
    static constexpr float AUTO_UPLOAD_DELAY = 30.0f;
    static constexpr float kComparisonTimeOutSeconds = 65.0f;
    static constexpr std::size_t kMaxAnswerBytes = std::size_t{8} << 20;
    static constexpr const char* PLAYER_PREF_CLOUD_ARCHIVE_KEY_CACHE_PREFIX = "PELSDK_PLAYER_PREF_CLOUD_ARCHIVE_KEY_CACHE";

    // The mini-game SDK server's base address (a setting) and the two request addresses under it.
    static std::string HOST_URL();
    static std::string API_URL_GET_GAME_ARCHIVE() { return HOST_URL() + "/api/game_user/get_game_archive"; }
    static std::string API_URL_SYNC_GAME_ARCHIVE() { return HOST_URL() + "/api/game_user/sync_game_archive"; }

    static PelSDKCloudArchive* CreateInstance(bool neverDestroy);

    // timeStamp: the server time in Unix milliseconds; serviceArchiveVersion: the WriteTime of the
    // server's copy as the channel knows it.
    void Initialize(std::string userId, std::int64_t timeStamp, std::int64_t serviceArchiveVersion, ApiGetDelegate apiGet,
                    ApiPostDelegate apiPost, Action syncBegin, Action syncEnd);

    void GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, Fail fail) override;
    // A key never written answers version -1 and empty content.
    void GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)> success,
                 Fail fail) override;
    void SetData(const std::string& key, std::int64_t version, const std::string& content) override;
    void UploadSync() override;
    // Ends a comparison from outside: success keeps it done, failure lets the next operation fetch.
    void OnComparisonComplete(bool success, const std::string& err);
    std::int64_t DateNowTimeStampMillisecond() const;

    std::string PlayerPrefKey() const { return std::string(PLAYER_PREF_CLOUD_ARCHIVE_KEY_CACHE_PREFIX) + "_" + _userId; }
    ComparisonStatus comparisonStatus() const { return _comparisonStatus; }
    bool modifyFlag() const { return _modifyFlag; }

    void Update() override;

    CloudArchiveData ArchiveData;
    float ComparisonTimeOutSeconds = kComparisonTimeOutSeconds;

private:
    void Enqueue(ArchiveComparisonCompleteTaskDelegate task);
    void ComparisonServiceArchive();
    void OnFetchAnswer(const HttpGetSuccessResult& answer);
    void EndComparison(bool success, const std::string& err);
    void HandleTask(bool success, const std::string& err);
    void WriteArchiveDataCache();
    // Queues a write without starting the comparison; a failed comparison holds it.
    void QueueWrite(ArchiveDataItem write);
    void ApplyWrite(const ArchiveDataItem& write);

    std::string _userId;
    double _offsetTime = 0.0;
    ApiGetDelegate _apiGetDelegate;
    ApiPostDelegate _apiPostDelegate;
    std::deque<ArchiveComparisonCompleteTaskDelegate> _comparisonCompleteTaskQueue;
    std::vector<ArchiveDataItem> _heldWrites;  // writes a failed comparison held, oldest first
    ComparisonStatus _comparisonStatus = ComparisonStatus::None;
    bool _modifyFlag = false;
    bool _initialized = false;
    Action _syncBeginDelegate, _syncEndDelegate;
    float _uploadClock = 0.0f;
    float _comparisonClock = 0.0f;
    std::uint64_t _fetchGeneration = 0;  // answers of a fetch that timed out are ignored
};

}  // namespace Pellon
