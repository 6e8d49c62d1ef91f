/*
 * Translates audio operations into host calls: commands go out by name with a JSON object or an
 * empty string, and queries use the host's getter functions. Pre-download is the operation here
 * whose answer arrives later: its handler's id travels to the host and comes back in
 * OnPreDownloadAudioFilesCallBack, which finds the callbacks by it. _ludraToJs must be set before
 * any operation runs; CreateOn does that between adding the component and calling Init.
 */
#include "sdk/audio/H5AudioHostBackend.h"

#include "engine/core/Log.h"
#include "sdk/audio/H5AudioStrings.h"
#include "sdk/audio/PreDownloadAudioFilesResultHandler.h"
#include "sdk/core/Extension.h"
#include "sdk/net/PelJsonObject.h"

namespace Pellon {

namespace S = H5AudioStrings;

// The name must match the message the host sends. The lambda holds this, so the registration must
// not outlive the component.
void H5AudioHostBackend::Awake() {
    RegisterMessage("OnPreDownloadAudioFilesCallBack", [this](const std::string& json) { OnPreDownloadAudioFilesCallBack(json); });
}

void H5AudioHostBackend::Init() { _ludraToJs->JS_CallMethod(S::INIT, ""); }

void H5AudioHostBackend::CallUrl(const char* command, const std::string& url) {
    PelJsonObject args;
    args.Set(S::url, url);
    _ludraToJs->JS_CallMethod(command, args.ToJson());
}

void H5AudioHostBackend::PreDownloadAudioFiles(const std::vector<std::string>& urls, std::function<void()> success,
                                               std::function<void(const std::string&)> fail) {
    // success and fail stay on this side, owned by the handler; only its id crosses to the host.
    auto handler = CallBackHandler::Make<PreDownloadAudioFilesResultHandler>(std::move(success), std::move(fail));
    PelJsonObject args;
    args.Set(S::urls, urls);
    args.Set(S::call_back_id, handler->GetCallBackID());
    _ludraToJs->JS_CallMethod(S::PRE_DOWNLOAD_AUDIO_FILES, args.ToJson());
}

void H5AudioHostBackend::OnPreDownloadAudioFilesCallBack(const std::string& json) {
    std::int64_t id = 0;
    bool success = false;
    // Only the decoding is inside the try. Run stays outside it, so an exception leaving Run is
    // not logged as an unreadable answer.
    try {
        const PelJsonObject answer = PelJsonObject::FromJson(json);
        const Json* idMember = answer.Find(S::call_back_id);
        const Json* successMember = answer.Find(S::success);
        // An answer holding only success, for example, throws here, is logged below, and no
        // handler is run for it.
        if (!idMember || !successMember) throw std::invalid_argument("missing call_back_id or success");
        id = Extension::ToPelLong(*idMember);
        success = Extension::ToPelBool(*successMember);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("OnPreDownloadAudioFilesCallBack: unreadable answer (") + e.what() + "): " + json);
        return;
    }
    // The host's own error member is not read: its console has the details.
    CallBackHandler::Run(id, PreDownloadAudioFilesResultHandler::ResultData{success, kPreDownloadError});
}

void H5AudioHostBackend::PrepareAudioInstance(const std::vector<H5AudioPrepareData>& arr) {
    PelJsonObject args;
    args.Set(S::options, arr);
    _ludraToJs->JS_CallMethod(S::PREPARE_AUDIO_INSTANCE, args.ToJson());
}

std::int64_t H5AudioHostBackend::GetCacheSize() { return _ludraToJs->JS_GetCacheSize(); }

// Runs callback before returning, so the caller must be ready for the answer when it makes the
// call. The host is queried even when callback is empty.
void H5AudioHostBackend::GetCacheSizeAsync(std::function<void(std::int64_t)> callback) {
    const std::int64_t size = GetCacheSize();
    if (callback) callback(size);
}

void H5AudioHostBackend::ClearCacheAudioFiles(const std::vector<std::string>* ignores) {
    PelJsonObject args;
    // Null becomes an empty array, so the member is present in every command.
    args.Set(S::ignores, ignores ? *ignores : std::vector<std::string>{});
    _ludraToJs->JS_CallMethod(S::CLEAR_CACHE_AUDIO, args.ToJson());
}

float H5AudioHostBackend::GetVolume(const std::string& url) { return _ludraToJs->JS_GetVolume(url); }
float H5AudioHostBackend::GetCurrentTime(const std::string& url) { return _ludraToJs->JS_GetCurrentTime(url); }
float H5AudioHostBackend::GetClipLength(const std::string& url) { return _ludraToJs->JS_GetClipLength(url); }

void H5AudioHostBackend::SetVolume(const std::string& url, float volume) {
    PelJsonObject args;
    args.Set(S::url, url);
    // Widening keeps the float's own value: 0.5 stays exact, while 0.1f becomes about
    // 0.1000000015.
    args.Set(S::volume, static_cast<double>(volume));
    _ludraToJs->JS_CallMethod(S::SET_VOLUME, args.ToJson());
}

void H5AudioHostBackend::SetLoop(const std::string& url, bool loop) {
    PelJsonObject args;
    args.Set(S::url, url);
    args.Set(S::loop, loop);
    _ludraToJs->JS_CallMethod(S::SET_LOOP, args.ToJson());
}

void H5AudioHostBackend::Play(const std::string& url) { CallUrl(S::PLAY, url); }
void H5AudioHostBackend::Pause(const std::string& url) { CallUrl(S::PAUSE, url); }
void H5AudioHostBackend::Stop(const std::string& url) { CallUrl(S::STOP, url); }

void H5AudioHostBackend::Seek(const std::string& url, float position) {
    PelJsonObject args;
    args.Set(S::url, url);
    args.Set(S::position, static_cast<double>(position));
    _ludraToJs->JS_CallMethod(S::SEEK, args.ToJson());
}

void H5AudioHostBackend::Destroy(const std::string& url) { CallUrl(S::DESTROY, url); }
void H5AudioHostBackend::PlayBgm(const std::string& url) { CallUrl(S::PLAY_BGM, url); }
// Carries no url, unlike PlayBgm, so which sound ends is up to the host.
void H5AudioHostBackend::StopBgm() { _ludraToJs->JS_CallMethod(S::STOP_BGM, ""); }

}  // namespace Pellon
