#pragma once
// The store channel's cloud save: the host keeps one snapshot document, this keeps it in memory.
// Key and read requests are answered from the document once it has been loaded (each request made
// before that asks the host for a load); writes are applied to it in arrival order and the whole
// document is uploaded. Writes made before the first load wait for it.
//
// A request the host never answers does not wait for ever: after kRequestTimeOut seconds it gets
// its fail callback with kTimeOutError, and a later load answer no longer reaches it.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/cloud/SarvoCloudArchiveRequests.h"
#include "sdk/cloud/SarvoGoogleCloudArchiveData.h"

namespace Pellon {

class SarvoCloudArchiveManager : public std::enable_shared_from_this<SarvoCloudArchiveManager> {
public:
    using Method = std::function<void()>;
    using Upload = std::function<void(const std::string& json)>;
    // Calls back after the given seconds of game time (the facade's WaitTo when none is given).
    using Wait = std::function<void(float seconds, std::function<void()> callback)>;

    static constexpr float kRequestTimeOut = 30.0f;
    static constexpr const char* kTimeOutError = "读取云存档超时";

    static std::shared_ptr<SarvoCloudArchiveManager> CreateInstance(Method loadMethod, Upload uploadMethod,
                                                                    Wait wait = {});

    // A missing request is ignored.
    void GetKeys(std::optional<SarvoCloudArchiveGetKeys> request);
    void GetData(std::optional<SarvoCloudArchiveGetData> request);
    // None applies what is recorded (when a document exists) without recording anything new.
    void SetData(std::optional<SarvoCloudArchiveSetData> write);

    // The host's answers: the load (the document's JSON text) and the save.
    void LoadComplete(bool success, const std::string& text);
    void OnSaveResult(bool success, const std::string& msg);

    // The document's keys in order (empty without one); the first item of a key, or (key, -1, "").
    static CloudArchiveGetKeysResult GetKeys(const std::optional<SarvoGoogleCloudArchiveData>& document);
    static CloudArchiveGetDateResult GetArchiveData(const std::optional<SarvoGoogleCloudArchiveData>& document,
                                                    const std::string& key);

    const std::optional<SarvoGoogleCloudArchiveData>& document() const { return _cloudArchive; }
    // Asks the host for the snapshot; hands it the document's JSON text.
    Method LoadMethod;
    Upload UploadMethod;

private:
    template <class R>
    struct Queued {
        std::uint64_t id = 0;
        R request;
    };

    SarvoCloudArchiveManager() = default;
    void AskLoad(std::uint64_t id);
    void TimeOut(std::uint64_t id);
    void HandleCloudArchiveEvent(bool success, const std::string& error);

    std::optional<SarvoGoogleCloudArchiveData> _cloudArchive;
    std::deque<Queued<SarvoCloudArchiveGetKeys>> _archiveGetKeysList;
    std::deque<Queued<SarvoCloudArchiveGetData>> _archiveGetDataList;
    std::vector<SarvoCloudArchiveSetData> _archiveSetDataList;
    Wait wait_;
    std::uint64_t nextId_ = 1;
};

}  // namespace Pellon
