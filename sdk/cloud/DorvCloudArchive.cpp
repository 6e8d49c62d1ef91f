#include "sdk/cloud/DorvCloudArchive.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "sdk/channels/SdkToast.h"
#include "sdk/config/SdkSettings.h"
#include "sdk/core/PellonSdk.h"
#include "sdk/net/PelJsonObject.h"
#include "sdk/records/PelRsp.h"

namespace Pellon {

std::string DorvCloudArchive::SERVER_URL() { return SdkSettings::Get(SdkSettings::kPlatformApiServer); }

DorvCloudArchive* DorvCloudArchive::CreateInstance() {
    return engine::SceneObject::Create(kObjectName)->AddComponent<DorvCloudArchive>();
}

void DorvCloudArchive::Initialize(std::int64_t userid, std::string userToken, Action onSyncBegin, Action onSyncEnd) {
    _userid = userid;
    _userToken = std::move(userToken);
    _onSyncBegin = std::move(onSyncBegin);
    _onSyncEnd = std::move(onSyncEnd);
    IsRunning = true;
}

void DorvCloudArchive::ShowUnLoginToast() { SdkToast::Toast(kUnLoginToast, false, 1.5f); }

void DorvCloudArchive::Api(const std::string& path, Json data, Callback cb) {
    if (!IsRunning) {
        if (cb) cb(false, kUnLoginError);
        ShowUnLoginToast();
        return;
    }
    PelJsonObject body;
    body.Set("user_id", _userid);
    body.Set("user_token", _userToken);
    body.Set("data", data);
    engine::Ref<DorvCloudArchive> self(this);
    PellonSdk::Instance()->HttpPost(
        ArchiveBaseAddress() + path, body.ToJson(),
        [self, cb](const HttpPostSuccessResult& answer) {
            if (!self || !cb) return;
            if (answer.StateCode != 200) {
                cb(false, "httpStatusError:" + std::to_string(answer.StateCode));
                return;
            }
            if (answer.Data.size() > kMaxAnswerBytes) {
                cb(false, "answer too large: " + std::to_string(answer.Data.size()) + " bytes");
                return;
            }
            // A body that is no JSON object, or lacks ret, is a failure carrying the body text.
            const Json parsed = Json::parse(answer.Data, nullptr, false);
            const bool ok = parsed.is_object() && parsed.contains("ret") && parsed["ret"].is_string() &&
                            parsed["ret"].get<std::string>() == "ok";
            cb(ok, answer.Data);
        },
        [self, cb](const std::string& error) {
            if (self && cb) cb(false, "ajaxError " + error);
        },
        {}, TimeOutSeconds);
}

void DorvCloudArchive::GetArchiveKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, Fail fail) {
    Api(kPathAllKeys, Json::object(), [success, fail](bool ok, const std::string& text) {
        if (!ok) {
            if (fail) fail(text);
            return;
        }
        std::string body = text;
        // The server writes an empty key list as an empty object.
        for (std::size_t at = body.find("\"keys\":{}"); at != std::string::npos; at = body.find("\"keys\":{}", at))
            body.replace(at, 9, "\"keys\":[]");
        DorvArchiveModel<DorvArchiveReqAllKeyData> model;
        try {
            model = PelJson::FromJson<DorvArchiveModel<DorvArchiveReqAllKeyData>>(body);
        } catch (const std::exception&) {
            if (fail) fail(text);
            return;
        }
        if (success) success(CloudArchiveGetKeysResult{model.data.keys});
    });
}

void DorvCloudArchive::GetArchiveData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)> success,
                                      Fail fail) {
    Json data = Json::object();
    data["key"] = key;
    Api(kPath64K, std::move(data), [key, success, fail](bool ok, const std::string& text) {
        if (!ok) {
            if (fail) fail(text);
            return;
        }
        DorvArchiveModel<DorvArchiveReq64KData> model;
        try {
            model = PelJson::FromJson<DorvArchiveModel<DorvArchiveReq64KData>>(text);
        } catch (const std::exception&) {
            if (fail) fail(text);
            return;
        }
        if (!success) return;
        if (model.data.version > 0) success({model.data.key, model.data.version, model.data.content});
        else success({key, 0, ""});
    });
}

void DorvCloudArchive::SetArchiveData(const std::string& key, std::int64_t version, const std::string& content) {
    // Before the login the write is kept and goes with the first sync after it.
    _cacheWorkId.clear();
    auto it = Modifies.find(key);
    if (it != Modifies.end()) it->second.Set(version, content);
    else Modifies.emplace(key, DorvArchiveKeyData(key, version, content));
}

void DorvCloudArchive::TrySync() {
    if (!IsRunning) {
        ShowUnLoginToast();
        return;
    }
    if (!Modifies.empty()) {
        std::vector<DorvArchiveKeyData> records;
        records.reserve(Modifies.size());
        for (const auto& [key, record] : Modifies) records.push_back(record.Clone());
        NewSyncWork(std::move(records));
    }
    CurrentSyncTime = 0.0f;
    AUTO_SYNC_TIME = 20.0f;
}

void DorvCloudArchive::Update() {
    if (!IsRunning) return;
    CurrentSyncTime += engine::Time::unscaledDeltaTime();
    if (CurrentSyncTime > AUTO_SYNC_TIME) TrySync();
}

void DorvCloudArchive::NewSyncWork(std::vector<DorvArchiveKeyData> records) {
    if (_syncWork) {
        _syncWork->Dispose();
        _syncWork.reset();
    }
    _syncWork = DorvArchiveSyncWork::Create(std::move(records), this, this);
    _cacheWorkId = _syncWork->GetWorkId();
    if (_onSyncBegin) _onSyncBegin();
    auto work = _syncWork;  // the begin callback may have replaced it
    work->StartWork();
}

void DorvCloudArchive::OnSyncWorkSuccess(DorvArchiveSyncWork& work) {
    if (work.GetWorkId() != _cacheWorkId) return;
    Modifies.clear();
    _syncWork.reset();
    if (_onSyncEnd) _onSyncEnd();
}

void DorvCloudArchive::OnSyncWorkFail(DorvArchiveSyncWork& work) {
    if (_syncWork.get() != &work) return;
    CurrentSyncTime = std::max(CurrentSyncTime, AUTO_SYNC_TIME - 3.0f);
}

void DorvCloudArchive::Save64KWork(const std::string& key, std::int64_t version, const std::string& content, bool isEnd,
                                   const std::string& workId, std::function<void()> success, std::function<void()> fail) {
    Json data = Json::object();
    data["key"] = key;
    data["version"] = version;
    data["content"] = content;
    data["work"] = isEnd ? "end" : "do";
    data["work_id"] = workId;
    Api(kPathSave, std::move(data), [success, fail](bool ok, const std::string&) {
        if (ok) {
            if (success) success();
        } else if (fail) {
            fail();
        }
    });
}

}  // namespace Pellon
