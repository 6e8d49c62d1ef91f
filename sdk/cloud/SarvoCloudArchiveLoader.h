#pragma once
// A store snapshot holder that also keeps a copy in the data folder and uploads on a timer: every
// AUTO_UPLOAD_DELAY seconds of unscaled time a modified document goes to the host whole. On load
// the local copy wins when the cloud's newest version is older than the local one (an upload that
// never reached the host).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/routines/Routines.h"
#include "engine/routines/Task.h"
#include "engine/scene/Component.h"
#include "sdk/cloud/SarvoCloudArchiveRequests.h"
#include "sdk/cloud/SarvoGoogleCloudArchiveData.h"

namespace Pellon {

class SarvoCloudArchiveLoader : public engine::Component {
public:
    using Method = std::function<void()>;
    using UploadMethod = std::function<void(const std::string& json)>;

    static constexpr float AUTO_UPLOAD_DELAY = 30.0f;
    static constexpr const char* kObjectName = "SarvoCloudArchiveLoader";
    static constexpr const char* kNotLoggedIn = "未登录，请先登录成功后再使用云存档功能";
    static constexpr const char* kLoadError = "load error";

    // A new object that survives scene loads, holding the loader.
    static SarvoCloudArchiveLoader* CreateInstance(Method loadMethod, UploadMethod uploadMethod);

    // Picks the user's local copy; only the first call counts.
    void Initialize(const std::string& user);
    bool IsInitialize() const { return !_localArchivePath.empty(); }
    const std::string& localArchivePath() const { return _localArchivePath; }

    // Done once a document is there or the load answer came without one; fails (std::runtime_error
    // with kNotLoggedIn) before Initialize.
    engine::Task<> LoadingAsync();
    void LoadComplete(bool success, const std::string& text);
    void OnSaveResult(bool state);

    CloudArchiveGetKeysResult GetKeys() const;
    CloudArchiveGetDateResult GetArchiveData(const std::string& key) const;
    // Needs a loaded document: answers false (and changes nothing) before one is there.
    bool SetArchiveData(const std::string& key, std::int64_t version, const std::string& content);
    void Upload();

    bool IsSuccess() const { return ArchiveData.has_value(); }

    bool Loading = false;
    std::optional<SarvoGoogleCloudArchiveData> ArchiveData;
    std::string Error;

protected:
    void Update() override;

private:
    engine::Routine WaitLoaded(engine::TaskSource<> done);
    void WriteLocal();

    std::string _localArchivePath;
    bool _isModify = false;
    float _nextUploadTime = 0.0f;
    Method _loadMethod;
    UploadMethod _uploadMethod;
};

}  // namespace Pellon
