/*
 * Plays sounds by URL inside the engine, from download to playback. CreateOrGetAudio is the common
 * way in: the first operation on a URL makes its instance and either loads the cached file or
 * waits for a download task; StartLoad then reads and decodes the file, and OnClipLoaded binds the
 * clip. Results arrive later, so the callbacks that use the back end hold a Ref to it and test
 * that first, and they find sounds and tasks again by URL. Cache files have no extension, so the
 * audio type comes from the URL.
 */
#include "sdk/audio/PellonH5AudioLudra.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

#include "engine/audio/AacReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mp3Reader.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/platform/Hash.h"
#include "engine/platform/HttpClient.h"
#include "engine/routines/Routines.h"
#include "engine/scene/SceneObject.h"
#include "sdk/audio/H5AudioInstance.h"
#include "sdk/audio/H5AudioPreDownloadInstance.h"

namespace Pellon {
namespace {

// Gives "b.mp3" for "a/b.mp3", the whole text when there is no slash, and an empty name for "a/".
std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Leaves the temporaries of writes under way alone.
bool IsTemporary(const std::string& path) { return FileName(path).find(".tmp-") != std::string::npos; }

// Turns an exception from a reader into a null clip with its text in error, so the caller has one
// failure path. FromWav gets the error string to fill by itself.
std::shared_ptr<engine::AudioClip> Decode(PellonH5AudioLudra::AudioType type, const std::string& bytes,
                                          const std::string& name, std::string& error) {
    // A view, not a copy: bytes must stay alive until the reader is done.
    const std::span<const std::byte> data(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size());
    try {
        switch (type) {
        case PellonH5AudioLudra::AudioType::WAV: {
            auto clip = engine::AudioClip::FromWav(data, name, &error);
            return clip;
        }
        case PellonH5AudioLudra::AudioType::MPEG: {
            engine::WavData wav = engine::Mp3Reader::Parse(data);
            return std::make_shared<engine::AudioClip>(name, wav.channels, wav.frequency, std::move(wav.samples));
        }
        case PellonH5AudioLudra::AudioType::AAC: {
            engine::WavData aac = engine::AacReader::Parse(data);
            return std::make_shared<engine::AudioClip>(name, aac.channels, aac.frequency, std::move(aac.samples));
        }
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    return nullptr;
}

// Takes its parameters by value because the coroutine keeps them across co_await, when references
// could already dangle. The outcome is not checked here, so done must test the request itself.
engine::Routine RequestRoutine(std::shared_ptr<engine::HttpClient> client, engine::HttpRequestOptions options,
                               std::function<void(const engine::HttpRequest&)> done) {
    std::shared_ptr<engine::HttpRequest> request = client->Send(std::move(options));
    co_await request;
    done(*request);
}

}  // namespace

std::string PellonH5AudioLudra::CacheFolder() { return engine::AppInfo::persistentDataPath() + "/" + CACHE_FOLDER_NAME; }

std::string PellonH5AudioLudra::EncryptMD5(const std::string& s) { return engine::Hash::Md5Hex(s); }

// Hashing gives a name of fixed length without slashes or query marks. The whole URL counts, so
// "a.mp3?v=1" and "a.mp3?v=2" are two cache entries.
std::string PellonH5AudioLudra::CacheFilePath(const std::string& url) { return CacheFolder() + "/" + EncryptMD5(url); }

PellonH5AudioLudra::AudioType PellonH5AudioLudra::GetAudioType(const std::string& url) {
    // For "a/B.MP3?v=1" this leaves "a/B.MP3", then the name "B.MP3" and the extension ".mp3",
    // hence MPEG. Without '?' or '#' the search gives npos and substr keeps the whole URL.
    std::string path = url.substr(0, url.find_first_of("?#"));
    const std::string name = FileName(path);
    // Searched in the last path part only, so a dot in a folder or host name does not count:
    // "x.mp3/song" has no extension and is refused.
    const std::size_t dot = name.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : name.substr(dot);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII text can be as plain char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".mp3") return AudioType::MPEG;
    if (ext == ".wav") return AudioType::WAV;
    if (ext == ".aac") return AudioType::AAC;
    throw std::invalid_argument(kFormatError);
}

PellonH5AudioLudra* PellonH5AudioLudra::CreateInstance() {
    const std::string folder = CacheFolder();
    if (!engine::Files::DirectoryExists(folder)) {
        const engine::FileResult made = engine::Files::CreateDirectory(folder);
        // Not fatal: the back end is still made, and a later write that fails is reported through
        // its download task.
        if (!made.ok) engine::Log::Error("PellonH5AudioLudra: cannot create " + folder + ": " + made.error);
    }
    return engine::SceneObject::Create(kObjectName)->AddComponent<PellonH5AudioLudra>();
}

std::shared_ptr<engine::HttpClient> PellonH5AudioLudra::Client() {
    if (!client_) client_ = std::make_shared<engine::HttpClient>();
    return client_;
}

H5AudioInstance* PellonH5AudioLudra::CreateOrGetAudio(const std::string& url, bool isLong) {
    auto it = Audios.find(url);
    // An entry can remain after its instance is gone; an empty Ref falls through and the entry is
    // replaced by a new instance.
    if (it != Audios.end() && it->second) return it->second.Get();
    H5AudioInstance* instance = H5AudioInstance::CreateInstance(url, isLong, transform());
    instance->Url = url;
    // Must be stored before loading starts, because OnClipLoaded finds the instance through Audios
    // and drops the clip when there is none.
    Audios[url] = instance;
    if (engine::Files::FileExists(CacheFilePath(url))) {
        StartLoad(url, isLong);
    } else {
        engine::Ref<PellonH5AudioLudra> self(this);
        // Joins a download that a pre-download may have started. Only success is hooked: after a
        // failure the instance stays without a clip, and it takes Destroy and a new operation on
        // the URL to try again from here.
        CreateOrGetDownloadTask(url)->OnSuccessEvent.push_back([self, url, isLong] {
            if (self) self->StartLoad(url, isLong);
        });
    }
    return instance;
}

std::shared_ptr<H5AudioDownloadTask> PellonH5AudioLudra::CreateOrGetDownloadTask(const std::string& url) {
    auto it = _downloadTask.find(url);
    if (it != _downloadTask.end()) return it->second;
    auto task = std::make_shared<H5AudioDownloadTask>(url);
    // Entered before the work starts, so that a second caller shares this task and CompleteTask
    // can find it.
    _downloadTask[url] = task;

    // Checks the format before any traffic, since a file of another type could not be decoded
    // afterwards.
    try {
        (void)GetAudioType(url);
    } catch (const std::exception& e) {
        // Fails later, not inside the call: the caller adds its callbacks to the task first.
        engine::Log::Error("下载失败：url:" + url + "  error:" + e.what());
        engine::Ref<PellonH5AudioLudra> self(this);
        const std::string error = e.what();
        engine::Loop::CallOnMainThread([self, url, error] {
            if (self) self->CompleteTask(url, false, error);
        });
        return task;
    }

    engine::HttpRequestOptions options;
    options.url = url;
    // Read from the field, not the constant, so a changed value applies to downloads started
    // afterwards.
    options.timeoutSeconds = DownloadTimeOutSeconds;
    // The limit is 64 << 20 = 67,108,864 bytes, or 64 MiB.
    options.maxBodyBytes = kMaxDownloadBytes;
    engine::Ref<PellonH5AudioLudra> self(this);
    engine::StartRoutine(this, RequestRoutine(Client(), std::move(options), [self, url](const engine::HttpRequest& r) {
        if (!self) return;
        // Only status 200 with a successful request is stored; a 204, for example, goes to the
        // next branch and fails with its code.
        if (r.status() == 200 && r.succeeded()) {
            const std::string path = CacheFilePath(url);
            // Copied because the write goes on after this callback, which only borrows the
            // request, has returned.
            std::vector<std::uint8_t> bytes(r.body().begin(), r.body().end());
            // Written whole (a temporary renamed into place); the callback comes on the main thread.
            engine::Files::WriteAllBytesAsync(path, std::move(bytes), [self, url, path](const engine::FileResult& written) {
                // If the back end went away during the write, only the report is dropped; a file
                // already written stays in the cache.
                if (!self) return;
                if (written.ok) {
                    self->CompleteTask(url, true, "");
                } else {
                    const std::string error = "下载失败：url:" + url + "  error:缓存到本地失败：" + path;
                    engine::Log::Info(error);
                    self->CompleteTask(url, false, error);
                }
            });
        } else if (r.status() > 0) {
            const std::string error = "下载失败：url:" + url + "  responseCode：" + std::to_string(r.status());
            engine::Log::Info(error);
            self->CompleteTask(url, false, error);
        } else {
            // Without a positive status there is no response code to show, so the request's own
            // error text is passed on.
            engine::Log::Error("下载失败：url:" + url + "  error:" + r.error());
            self->CompleteTask(url, false, r.error());
        }
    }));
    return task;
}

void PellonH5AudioLudra::CompleteTask(const std::string& url, bool success, const std::string& error) {
    auto it = _downloadTask.find(url);
    // A task completes once; a second report for the URL finds no entry and does nothing.
    if (it == _downloadTask.end()) return;
    std::shared_ptr<H5AudioDownloadTask> task = it->second;
    // Erased before the callbacks run, so one that asks for the same URL again gets a new task
    // instead of the finished one. The local shared_ptr keeps the task alive through
    // InvokeComplete.
    _downloadTask.erase(it);
    task->InvokeComplete(success, error);
}

void PellonH5AudioLudra::StartLoad(const std::string& url, bool isLong) {
    (void)isLong;  // the engine keeps whole clips in memory; there is no streaming switch
    AudioType type;
    // Needed although downloads check the type too: a file already in the cache comes here without
    // passing through CreateOrGetDownloadTask.
    try {
        type = GetAudioType(url);
    } catch (const std::exception& e) {
        OnClipLoaded(url, false, nullptr, e.what());
        return;
    }
    engine::HttpRequestOptions options;
    // The same client and routine read the cached file, with its local path in place of a web URL.
    options.url = CacheFilePath(url);
    options.maxBodyBytes = kMaxDownloadBytes;
    engine::Ref<PellonH5AudioLudra> self(this);
    engine::StartRoutine(this, RequestRoutine(Client(), std::move(options), [self, url, type](const engine::HttpRequest& r) {
        if (!self) return;
        if (!r.succeeded()) {
            self->OnClipLoaded(url, false, nullptr, r.error());
            return;
        }
        std::string error;
        // The clip is named after the URL, because the cache file's own name is just a hash.
        auto clip = Decode(type, r.body(), FileName(url), error);
        self->OnClipLoaded(url, clip != nullptr, clip, error);
    }));
}

void PellonH5AudioLudra::OnClipLoaded(const std::string& url, bool success, std::shared_ptr<engine::AudioClip> clip,
                                      const std::string& error) {
    if (!success) {
        engine::Log::Info("音频加载失败..." + url + " error:" + error);
        return;
    }
    // Looked up again by URL, since the sound may have been destroyed or replaced while the file
    // was loading; a pointer taken at the start could dangle.
    auto it = Audios.find(url);
    if (it != Audios.end() && it->second) it->second->BindClip(std::move(clip));
    // Otherwise the sound was destroyed meanwhile and the clip goes with this scope.
}

void PellonH5AudioLudra::PreDownloadAudioFiles(const std::vector<std::string>& urls, std::function<void()> success,
                                               std::function<void(const std::string&)> fail) {
    // Collects each uncached URL once: with A in the cache, {A, B, B} gives {B}, so pre is told of
    // B only once.
    std::vector<std::string> missing;
    for (const std::string& url : urls)
        if (!engine::Files::FileExists(CacheFilePath(url)) && std::find(missing.begin(), missing.end(), url) == missing.end())
            missing.push_back(url);
    if (missing.empty()) {
        // An empty urls list ends here too, with success called before the method returns.
        if (success) success();
        return;
    }
    // Owned by the task callbacks added below once this method returns, so it lives until the last
    // of them is released.
    auto pre = std::make_shared<H5AudioPreDownloadInstance>(missing, std::move(success), std::move(fail));
    for (const std::string& url : missing) {
        auto task = CreateOrGetDownloadTask(url);
        task->OnSuccessEvent.push_back([pre, url] { pre->OnDownloadTaskSuccess(url); });
        task->OnFailEvent.push_back([pre, url](const std::string& error) { pre->OnDownloadTaskFail(url, error); });
    }
}

std::int64_t PellonH5AudioLudra::GetCacheSize() const {
    const std::string folder = CacheFolder();
    if (!engine::Files::DirectoryExists(folder)) return 0;
    std::int64_t total = 0;
    // A file whose size cannot be read, perhaps because it has just vanished, counts as 0.
    // Temporaries are not filtered out here, unlike in ClearCacheAudioFiles.
    for (const std::string& file : engine::Files::ListFiles(folder, true))
        total += static_cast<std::int64_t>(engine::Files::Size(file).value_or(0));
    return total;
}

void PellonH5AudioLudra::GetCacheSizeAsync(std::function<void(std::int64_t)> callback) {
    // Walks the folder and answers inside the call, so the caller's state must be ready
    // beforehand.
    if (callback) callback(GetCacheSize());
}

// Works on the disk only: instances in Audios and the clips they hold are left as they are.
void PellonH5AudioLudra::ClearCacheAudioFiles(const std::vector<std::string>* ignores) {
    std::set<std::string> keep;
    // File names are hashes, so the URLs to keep are hashed for the comparison. A null or empty
    // list keeps no finished file.
    if (ignores)
        for (const std::string& url : *ignores) keep.insert(EncryptMD5(url));
    const std::string folder = CacheFolder();
    if (!engine::Files::DirectoryExists(folder)) return;
    for (const std::string& file : engine::Files::ListFiles(folder, true)) {
        if (keep.count(FileName(file)) || IsTemporary(file)) continue;
        const engine::FileResult removed = engine::Files::Delete(file);
        if (!removed.ok) engine::Log::Warning("PellonH5AudioLudra: cannot delete " + file + ": " + removed.error);
    }
}

// Getters go through CreateOrGetAudio as well, so asking about an unknown URL makes its instance
// and starts a load or download.
float PellonH5AudioLudra::GetVolume(const std::string& url) { return CreateOrGetAudio(url, true)->GetVolume(); }
float PellonH5AudioLudra::GetCurrentTime(const std::string& url) { return CreateOrGetAudio(url, true)->GetCurrentTime(); }
float PellonH5AudioLudra::GetClipLength(const std::string& url) { return CreateOrGetAudio(url, true)->GetClipLength(); }
void PellonH5AudioLudra::SetVolume(const std::string& url, float volume) { CreateOrGetAudio(url, true)->SetVolume(volume); }
void PellonH5AudioLudra::SetLoop(const std::string& url, bool loop) { CreateOrGetAudio(url, true)->SetLoop(loop); }
void PellonH5AudioLudra::Play(const std::string& url) { CreateOrGetAudio(url, true)->Play(); }
void PellonH5AudioLudra::Pause(const std::string& url) { CreateOrGetAudio(url, true)->Pause(); }
void PellonH5AudioLudra::Stop(const std::string& url) { CreateOrGetAudio(url, true)->Stop(); }
void PellonH5AudioLudra::Seek(const std::string& url, float position) { CreateOrGetAudio(url, true)->Seek(position); }

// Unlike the other operations this one creates nothing: a sound never used has nothing to destroy.
void PellonH5AudioLudra::Destroy(const std::string& url) {
    // Forgotten as background music too, so a later PlayBgm treats the URL as new and turns
    // looping on again.
    Bgms.erase(std::remove(Bgms.begin(), Bgms.end(), url), Bgms.end());
    auto it = Audios.find(url);
    if (it == Audios.end()) return;
    if (it->second) it->second->DestroyInstance();
    // A running download is not cancelled. When it ends the file is still loaded, and OnClipLoaded
    // drops the clip unless the URL has been used again.
    Audios.erase(it);
}

void PellonH5AudioLudra::PlayBgm(const std::string& url) {
    H5AudioInstance* bgm = CreateOrGetAudio(url, true);
    // Looping is set only when the URL enters the list, so a later SetLoop(url, false) survives a
    // repeated PlayBgm.
    if (std::find(Bgms.begin(), Bgms.end(), url) == Bgms.end()) {
        Bgms.push_back(url);
        bgm->SetLoop(true);
    }
    // With Bgms {A, B} and A playing, PlayBgm(B) stops A and starts B. If B is already playing it
    // runs on without a restart.
    for (const std::string& other : Bgms) {
        auto it = Audios.find(other);
        if (it == Audios.end() || !it->second) continue;
        H5AudioInstance* instance = it->second.Get();
        if (other != url && instance->IsPlaying()) instance->Stop();
        else if (other == url && !instance->IsPlaying()) instance->Play();
    }
}

void PellonH5AudioLudra::StopBgm() {
    // Iterates over a copy, so the loop stays valid even if Bgms changes while Stop runs. The URLs
    // remain listed afterwards.
    const std::vector<std::string> bgms = Bgms;
    for (const std::string& url : bgms) Stop(url);
}

}  // namespace Pellon
