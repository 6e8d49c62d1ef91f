/*
 * Serves reads and writes from ArchiveData, but only once a comparison with the server's copy has
 * settled which document counts. Operations are queued as tasks, and ComparisonServiceArchive runs
 * the queue at once, starts a fetch, or leaves the tasks to the fetch under way. The answer, a
 * timeout in Update or a call of OnComparisonComplete ends the comparison, and HandleTask passes
 * the outcome to the tasks. Initialize has to come first, since it supplies the request functions,
 * the clock offset and the cached document.
 */
#include "sdk/cloud/PelSDKCloudArchive.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "sdk/config/SdkSettings.h"
#include "sdk/core/PellonSdk.h"

namespace Pellon {
namespace {

constexpr const char* kTag = "[PelSDKCloudArchive] ";

void Log(const std::string& text) { PellonSdk::Log(kTag + text); }

// Empty text gives a new document; text that does not read throws.
PelSDKCloudArchive::CloudArchiveData ReadDocument(const std::string& text) {
    if (text.empty()) return {};
    return PelJson::FromJson<PelSDKCloudArchive::CloudArchiveData>(text);
}

}  // namespace

std::string PelSDKCloudArchive::HOST_URL() { return SdkSettings::Get(SdkSettings::kMiniGameServer); }

// Each call makes a new object with its own document and queue. Update does nothing on it until
// Initialize has run.
PelSDKCloudArchive* PelSDKCloudArchive::CreateInstance(bool neverDestroy) {
    engine::SceneObject* object = engine::SceneObject::Create(kObjectName);
    if (neverDestroy) engine::SceneObject::DontDestroyOnLoad(object);
    return object->AddComponent<PelSDKCloudArchive>();
}

void PelSDKCloudArchive::Initialize(std::string userId, std::int64_t timeStamp, std::int64_t serviceArchiveVersion,
                                    ApiGetDelegate apiGet, ApiPostDelegate apiPost, Action syncBegin, Action syncEnd) {
    _syncBeginDelegate = std::move(syncBegin);
    _syncEndDelegate = std::move(syncEnd);
    // Has to be set before PlayerPrefKey is used below, since the key of the cached document ends
    // in the user id.
    _userId = std::move(userId);
    _apiGetDelegate = std::move(apiGet);
    _apiPostDelegate = std::move(apiPost);
    // Kept in double: in single precision a time of today is only good to about two minutes.
    _offsetTime = static_cast<double>(timeStamp) * 0.001 - engine::Time::realtimeSinceStartupAsDouble();

    const std::string stored = engine::Prefs::Shared().GetString(PlayerPrefKey());
    ArchiveData = CloudArchiveData{};
    if (!stored.empty()) {
        try {
            ArchiveData = ReadDocument(stored);
            Log("解析存档到 CloudArchiveData 成功");
        } catch (const std::exception& e) {
            Log(std::string("解析存档到 CloudArchiveData 失败，创建新档  error：") + e.what());
            ArchiveData = CloudArchiveData{};
        }
    }
    // Equal versions skip the fetch too. Without a cached document WriteTime is -1, so a
    // serviceArchiveVersion of 0 still leads to a fetch (-1 >= 0 is false), while -1 skips it.
    if (ArchiveData.WriteTime >= serviceArchiveVersion) {
        Log("跳过存档比对 本地版本：" + std::to_string(ArchiveData.WriteTime) + " > 服务器版本:" +
            std::to_string(serviceArchiveVersion) + "...");
        _comparisonStatus = ComparisonStatus::Success;
    }
    _uploadClock = 0.0f;
    _initialized = true;
}

std::int64_t PelSDKCloudArchive::DateNowTimeStampMillisecond() const {
    // The offset is server time minus running time at Initialize, so adding the running time gives
    // server time whatever the device clock says. A timeStamp of 100000 received 12 s after
    // startup gives an offset of 88; when the running time reads 17 s the result is (88 + 17) *
    // 1000 = 105000.
    return static_cast<std::int64_t>(std::trunc((_offsetTime + engine::Time::realtimeSinceStartupAsDouble()) * 1000.0));
}

void PelSDKCloudArchive::Enqueue(ArchiveComparisonCompleteTaskDelegate task) {
    // Queued before the comparison is asked for, because the queue may be emptied inside that
    // call: after an earlier success, without a GET function, or when the GET function answers at
    // once. A caller's callback can therefore run before its operation returns.
    _comparisonCompleteTaskQueue.push_back(std::move(task));
    ComparisonServiceArchive();
}

void PelSDKCloudArchive::ComparisonServiceArchive() {
    switch (_comparisonStatus) {
    case ComparisonStatus::Success:
        HandleTask(true, "");
        return;
    case ComparisonStatus::InComparison:
        // The task just queued is answered together with the others when the current fetch ends.
        return;
    case ComparisonStatus::None:
        break;
    }
    if (!_apiGetDelegate) {
        // Ending with a failure answers the queued tasks, which would otherwise wait with no fetch
        // to finish them. The status stays None, so a later operation tries again.
        EndComparison(false, "no archive GET function: Initialize first");
        return;
    }
    // Status, clock and generation are set before the request goes out, because the GET function
    // may answer inside the call and an answer that finds another status is dropped.
    _comparisonStatus = ComparisonStatus::InComparison;
    _comparisonClock = 0.0f;
    const std::uint64_t generation = ++_fetchGeneration;
    Log("拉取云存档...");
    engine::Ref<PelSDKCloudArchive> self(this);
    _apiGetDelegate(
        API_URL_GET_GAME_ARCHIVE(),
        [self, generation](const HttpGetSuccessResult& answer) {
            // Drops answers that no longer count. If fetch 1 times out, the generation goes to 2
            // and the next fetch takes 3, so a late answer to the first sees 1 != 3. The status
            // test also drops a second answer to the same fetch, whose generation still matches.
            if (!self || generation != self->_fetchGeneration || self->_comparisonStatus != ComparisonStatus::InComparison)
                return;
            self->OnFetchAnswer(answer);
        },
        [self, generation](const std::string& error) {
            if (!self || generation != self->_fetchGeneration || self->_comparisonStatus != ComparisonStatus::InComparison)
                return;
            Log("拉取云存档 失败 " + error);
            self->EndComparison(false, "拉取云存档失败 " + error);
        });
}

void PelSDKCloudArchive::OnFetchAnswer(const HttpGetSuccessResult& answer) {
    // Checked before the answer is logged or parsed, as both work through the whole text. The
    // limit is 8 << 20 = 8388608 bytes; an answer of exactly that size still passes.
    if (answer.Data.size() > kMaxAnswerBytes) {
        Log("拉取云存档 响应过大 " + std::to_string(answer.Data.size()));
        EndComparison(false, "拉取云存档 响应过大: " + std::to_string(answer.Data.size()) + " bytes");
        return;
    }
    Log("拉取云存档 响应成功 res:" + PelJson::ToJson(answer));
    if (answer.StatusCode != 200) {
        Log("获取云存档失败 StatusCode=" + std::to_string(answer.StatusCode) + " ");
        EndComparison(false, "获取云存档失败 StatusCode=" + std::to_string(answer.StatusCode));
        return;
    }
    GetGameArchiveRsp rsp;
    CloudArchiveData server;
    try {
        rsp = PelJson::FromJson<GetGameArchiveRsp>(answer.Data);
        if (!rsp.succeed) {
            Log("拉取云存档 失败 succeed=False");
            EndComparison(false, "拉取云存档 失败 succeed=False code=" + std::to_string(rsp.code) + " " + rsp.codeMsg);
            return;
        }
        if (rsp.data.hasArchive) server = ReadDocument(rsp.data.archive);
    } catch (const std::exception& e) {
        // The server's copy is unknown: nothing local may replace it.
        Log(std::string("拉取云存档 解析数据失败！") + e.what());
        EndComparison(false, std::string("拉取云存档 解析数据失败！") + e.what());
        return;
    }
    // Only a strictly newer server document replaces the local one. When the server has no
    // archive, its document keeps the default WriteTime of -1, so a new local document, also at
    // -1, stays (-1 < -1 is false).
    if (ArchiveData.WriteTime < server.WriteTime) {
        Log("本地版本 " + std::to_string(ArchiveData.WriteTime) + " < 云端版本:" + std::to_string(server.WriteTime) +
            "，采用云端版本");
        ArchiveData = std::move(server);
        WriteArchiveDataCache();
    }
    EndComparison(true, "");
}

void PelSDKCloudArchive::EndComparison(bool success, const std::string& err) {
    // Set before the tasks run, so an operation started from one of their callbacks sees the
    // outcome: after a success it is served at once, after a failure it starts a new fetch.
    _comparisonStatus = success ? ComparisonStatus::Success : ComparisonStatus::None;
    HandleTask(success, err);
}

void PelSDKCloudArchive::OnComparisonComplete(bool success, const std::string& err) {
    ++_fetchGeneration;  // a fetch still under way no longer counts
    EndComparison(success, err);
}

void PelSDKCloudArchive::HandleTask(bool success, const std::string& err) {
    std::deque<ArchiveComparisonCompleteTaskDelegate> tasks;
    // The queue is swapped out first, so a task that queues another operation adds to the emptied
    // member and does not disturb the loop below.
    tasks.swap(_comparisonCompleteTaskQueue);
    for (auto& task : tasks) task(success, err);
    // Held writes wait ahead of whatever was queued meanwhile, in the order they were made.
    if (_heldWrites.empty()) return;
    std::vector<ArchiveDataItem> held;
    held.swap(_heldWrites);
    std::deque<ArchiveComparisonCompleteTaskDelegate> later;
    // Operations queued by the callbacks are set aside so that the held writes go in first. With
    // writes A and B held and a read C waiting, the queue becomes A, B, C, and C sees both writes.
    // QueueWrite starts no comparison, so this does not lead back into HandleTask.
    later.swap(_comparisonCompleteTaskQueue);
    for (auto& write : held) QueueWrite(std::move(write));
    for (auto& task : later) _comparisonCompleteTaskQueue.push_back(std::move(task));
}

void PelSDKCloudArchive::GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, Fail fail) {
    Log("GetKeys...");
    Enqueue([this, success, fail](bool ok, const std::string& err) {
        if (!ok) {
            Log("GetKeys 失败！比对云存档数据失败 err:" + err);
            if (fail) fail(err);
            return;
        }
        Log("GetKeys 成功！");
        CloudArchiveGetKeysResult result;
        for (const ArchiveDataItem& item : ArchiveData.Items) result.KeyVersion.push_back({item.key, item.version});
        if (success) success(result);
    });
}

void PelSDKCloudArchive::GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)> success,
                                 Fail fail) {
    Enqueue([this, key, success, fail](bool ok, const std::string& err) {
        if (!ok) {
            if (fail) fail(err);
            return;
        }
        if (!success) return;
        for (const ArchiveDataItem& item : ArchiveData.Items) {
            if (item.key == key) {
                success({item.key, item.version, item.content});
                return;
            }
        }
        // A missing key is a success with version -1; the fail callback is kept for a comparison
        // that failed.
        success({key, -1, ""});
    });
}

void PelSDKCloudArchive::SetData(const std::string& key, std::int64_t version, const std::string& content) {
    Log("SetData key:" + key + " version:" + std::to_string(version) + " content:" + content + "...");
    // The caller gets no outcome. After a successful comparison the write is applied before
    // SetData returns; otherwise it waits in the queue.
    QueueWrite({key, version, content});
    ComparisonServiceArchive();
}

// A write is never dropped: while the server's copy is unknown it is held, and it lands, in order,
// after the next comparison that succeeds (the next operation's, or the auto-upload tick's).
void PelSDKCloudArchive::QueueWrite(ArchiveDataItem write) {
    // The task carries its own copy of the write, so a failed round can move it to _heldWrites and
    // queue it again.
    _comparisonCompleteTaskQueue.push_back([this, write](bool ok, const std::string& err) {
        if (ok) {
            ApplyWrite(write);
            return;
        }
        Log("SetData 暂缓：比对云存档数据失败，待比对成功后写入 err:" + err);
        _heldWrites.push_back(write);
    });
}

// An existing key is changed in place and keeps its position. The version is stored as given,
// without a comparison with the old one.
void PelSDKCloudArchive::ApplyWrite(const ArchiveDataItem& write) {
    Log("SetData 成功");
    bool found = false;
    for (ArchiveDataItem& item : ArchiveData.Items) {
        if (item.key == write.key) {
            item.version = write.version;
            item.content = write.content;
            found = true;
            break;
        }
    }
    if (!found) ArchiveData.Items.push_back(write);
    WriteArchiveDataCache();
    _modifyFlag = true;
}

void PelSDKCloudArchive::UploadSync() {
    if (_syncBeginDelegate) _syncBeginDelegate();
    Log("UploadSync...");
    Enqueue([this](bool ok, const std::string& err) {
        if (!ok) {
            Log("UploadSync 失败！比对云存档数据失败 err:" + err);
            return;
        }
        if (!_apiPostDelegate) return;
        Log("UploadSync 成功!");
        Json body = Json::object();
        // The document is serialised when the task runs, not when UploadSync is called, so writes
        // queued ahead of it are included. It travels as JSON text inside the JSON body, the same
        // form in which OnFetchAnswer reads it back.
        body["archive"] = PelJson::ToJson(ArchiveData);
        body["version"] = ArchiveData.WriteTime;
        engine::Ref<PelSDKCloudArchive> self(this);
        _apiPostDelegate(
            API_URL_SYNC_GAME_ARCHIVE(), PelJson::Dump(body),
            [self](const HttpPostSuccessResult& answer) {
                if (!self || answer.StateCode != 200) return;
                Log("触发同步成功!");
                if (self->_syncEndDelegate) self->_syncEndDelegate();
            },
            [](const std::string& error) { Log("同步失败 " + error); });
    });
}

void PelSDKCloudArchive::WriteArchiveDataCache() {
    // Stamped before serialising, so the stored text carries the same WriteTime that later
    // comparisons and uploads use.
    ArchiveData.WriteTime = DateNowTimeStampMillisecond();
    engine::Prefs& prefs = engine::Prefs::Shared();
    prefs.SetString(PlayerPrefKey(), PelJson::ToJson(ArchiveData));
    prefs.Save();
}

void PelSDKCloudArchive::Update() {
    if (!_initialized) return;
    const float dt = engine::Time::unscaledDeltaTime();
    if (_comparisonStatus == ComparisonStatus::InComparison) {
        _comparisonClock += dt;
        if (_comparisonClock > ComparisonTimeOutSeconds) {
            Log("拉取云存档 超时");
            // Makes a late answer to this fetch count for nothing, even if a new fetch has begun
            // by then.
            ++_fetchGeneration;
            EndComparison(false, "拉取云存档 超时");
        }
    }
    _uploadClock += dt;
    if (_uploadClock < AUTO_UPLOAD_DELAY) return;
    // Restarts from zero, so time beyond the delay is not carried over: a tick at 30.02 s is
    // followed by another full 30 s.
    _uploadClock = 0.0f;
    // Held writes ask the server again.
    if (_comparisonStatus == ComparisonStatus::None && !_comparisonCompleteTaskQueue.empty()) ComparisonServiceArchive();
    if (_comparisonStatus == ComparisonStatus::Success && _modifyFlag) {
        // Cleared before the upload, so a write made from the sync-begin callback marks the
        // document again. While the status is not Success the flag is left alone and a later tick
        // looks at it again.
        _modifyFlag = false;
        UploadSync();
    }
}

}  // namespace Pellon
