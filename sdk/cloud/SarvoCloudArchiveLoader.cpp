/*
 * Holds one user's whole save document in memory, copies it to a file in the data folder and hands
 * it to _uploadMethod. Initialize names the file, LoadingAsync calls _loadMethod, and LoadComplete
 * takes the answer and chooses between the cloud's text and the local copy. From then on
 * SetArchiveData changes the document, rewrites the file and marks it modified, and Update passes
 * a marked document on when the timer runs out.
 */
#include "sdk/cloud/SarvoCloudArchiveLoader.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "sdk/cloud/SarvoCloudArchiveManager.h"
#include "sdk/core/PellonSdk.h"

namespace Pellon {
namespace {
// The argument none is the answer for an empty document and also the floor for the others: with
// none at -1, a single item of version -5 gives -1.
std::int64_t HighestVersion(const SarvoGoogleCloudArchiveData& document, std::int64_t none) {
    std::int64_t highest = none;
    for (const auto& item : document.items) highest = std::max(highest, item.version);
    return document.items.empty() ? none : highest;
}
}  // namespace

SarvoCloudArchiveLoader* SarvoCloudArchiveLoader::CreateInstance(Method loadMethod, UploadMethod uploadMethod) {
    engine::SceneObject* object = engine::SceneObject::Create(kObjectName);
    engine::SceneObject::DontDestroyOnLoad(object);
    SarvoCloudArchiveLoader* loader = object->AddComponent<SarvoCloudArchiveLoader>();
    loader->_loadMethod = std::move(loadMethod);
    loader->_uploadMethod = std::move(uploadMethod);
    return loader;
}

void SarvoCloudArchiveLoader::Initialize(const std::string& user) {
    if (IsInitialize()) return;
    _localArchivePath = engine::AppInfo::persistentDataPath() + "/_" + user + "_archive.bin";
    _nextUploadTime = engine::Time::unscaledTime() + AUTO_UPLOAD_DELAY;
}

engine::Task<> SarvoCloudArchiveLoader::LoadingAsync() {
    engine::TaskSource<> done;
    if (!IsInitialize()) {
        done.SetException(std::make_exception_ptr(std::runtime_error(kNotLoggedIn)));
        return done.task();
    }
    if (!ArchiveData && !Loading) {
        // Set before the call, because the load method may answer at once through LoadComplete,
        // which clears it; set afterwards it would stay true and the waiters would not finish. A
        // call made during a load skips this block and only waits.
        Loading = true;
        if (_loadMethod) _loadMethod();
    }
    // A load that failed completes the task normally as well, so the caller has to check IsSuccess
    // afterwards.
    if (ArchiveData || !Loading)
        done.SetResult();
    else
        engine::StartRoutine(engine::Ref<engine::Component>(this), WaitLoaded(done));
    return done.task();
}

engine::Routine SarvoCloudArchiveLoader::WaitLoaded(engine::TaskSource<> done) {
    while (!ArchiveData && Loading) co_await engine::WaitForSecondsRealtime(0.05f);
    done.SetResult();
}

void SarvoCloudArchiveLoader::LoadComplete(bool success, const std::string& text) {
    Loading = false;
    // A document already held is kept, since a second answer would otherwise overwrite changes
    // made after the first.
    if (ArchiveData) return;
    if (!success) {
        // ArchiveData stays empty and Loading is already false, so the next LoadingAsync asks for
        // the document again.
        Error = kLoadError;
        return;
    }
    std::optional<SarvoGoogleCloudArchiveData> local;
    if (IsInitialize() && engine::Files::FileExists(_localArchivePath)) {
        std::string error;
        std::optional<std::string> saved = engine::Files::ReadAllText(_localArchivePath, &error);
        try {
            if (!saved) throw std::runtime_error(error);
            local = SarvoGoogleCloudArchiveData::FromJson(*saved);
        } catch (const std::exception& e) {
            engine::Log::Warning("cloud save copy " + _localArchivePath + " unreadable, using the cloud's: " + e.what());
        }
    }
    SarvoGoogleCloudArchiveData cloud;
    try {
        cloud = SarvoGoogleCloudArchiveData::FromJson(text);
    } catch (const std::exception&) {
        // Text that does not parse counts as an empty cloud document, and the load still ends with
        // a document in place.
        cloud = {};
    }
    // Equal versions take the cloud's document: 7 against 7 keeps the cloud's, 7 against 9 the
    // local one. An empty cloud document counts as -1, so a local item of version 0 wins. An empty
    // local document counts as the lowest integer and cannot win.
    if (local && HighestVersion(cloud, -1) < HighestVersion(*local, std::numeric_limits<std::int64_t>::min()))
        ArchiveData = std::move(*local);
    else
        ArchiveData = std::move(cloud);
    WriteLocal();
}

void SarvoCloudArchiveLoader::OnSaveResult(bool state) {
    if (state) PellonSdk::InvokeOnCloudArchiveSyncEnd();
}

CloudArchiveGetKeysResult SarvoCloudArchiveLoader::GetKeys() const { return SarvoCloudArchiveManager::GetKeys(ArchiveData); }

CloudArchiveGetDateResult SarvoCloudArchiveLoader::GetArchiveData(const std::string& key) const {
    return SarvoCloudArchiveManager::GetArchiveData(ArchiveData, key);
}

bool SarvoCloudArchiveLoader::SetArchiveData(const std::string& key, std::int64_t version, const std::string& content) {
    if (!ArchiveData) {
        engine::Log::Error("cloud save write of '" + key + "' before the save was loaded");
        return false;
    }
    if (ArchiveDataItem* item = ArchiveData->Find(key)) {
        item->version = version;
        item->data = content;
    } else {
        ArchiveData->items.push_back({key, version, content});
    }
    WriteLocal();
    _isModify = true;
    return true;
}

void SarvoCloudArchiveLoader::Update() {
    if (IsInitialize() && ArchiveData && engine::Time::unscaledTime() > _nextUploadTime) Upload();
}

void SarvoCloudArchiveLoader::Upload() {
    // Restarted even when nothing was modified, so a direct call also moves the next automatic
    // upload a full delay away.
    _nextUploadTime = engine::Time::unscaledTime() + AUTO_UPLOAD_DELAY;
    if (_isModify && ArchiveData) {
        PellonSdk::InvokeOnCloudArchiveSyncBegin();
        if (_uploadMethod) _uploadMethod(ArchiveData->ToJson());
    }
    _isModify = false;
}

void SarvoCloudArchiveLoader::WriteLocal() {
    if (!IsInitialize() || !ArchiveData) return;
    // The callback gets its own copy of the path and uses nothing of the loader, so it does not
    // depend on the loader still being there when the write ends.
    const std::string path = _localArchivePath;
    engine::Files::WriteAllTextAsync(path, ArchiveData->ToJson(), [path](const engine::FileResult& r) {
        if (!r.ok) engine::Log::Error("cloud save copy " + path + " not written: " + r.error);
    });
}

}  // namespace Pellon
