#include "engine/assets/AssetStore.h"

#include <algorithm>
#include <any>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetOperation.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/ReadAhead.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"

namespace engine {
namespace detail {

// The files a template names, decoded after the template itself: a template builds its objects
// (and loads what they name) when first used, frames after its read completes, so its completion
// does not wait for them. A reader takes the batch once no load waits in the queue; whoever builds
// first waits for the decoding.
struct LateReadAhead {
    std::mutex mutex;
    std::condition_variable ready;
    bool done = false;
    std::vector<ReadAhead> ahead;
    // The reader holding the batch only.
    std::vector<std::string> keys;
    std::size_t next = 0;
    std::string root;
    std::map<std::string, std::shared_ptr<const AssetLoader>> loaders;
    std::vector<ReadAhead> decoded;
};

// One file read, shared by the loads of the same key and loader that are in flight together.
struct ReadJob {
    std::string key;
    std::string root;
    std::shared_ptr<const AssetLoader> loader;
    AssetType asked;
    std::atomic<float> progress{0.0f};
    // Written by the reader before `done`, under the store's mutex.
    bool done = false;
    bool ok = false;
    bool broken = false;  // read, but the content is bad (as opposed to missing)
    std::any payload;
    std::string error;
    // The files the payload names, read and decoded by the reader as well (see
    // AssetLoader::References); the loaders by extension as they were when the read was asked for.
    std::map<std::string, std::shared_ptr<const AssetLoader>> loaders;
    std::vector<ReadAhead> ahead;
    // A template's references, decoded once the read is done.
    std::shared_ptr<LateReadAhead> late;
    // Main thread.
    bool prefetched = false;  // started by Prefetch, and no load has taken it over yet
    bool created = false;
    std::shared_ptr<Asset> asset;
};

void StampAsset(Asset& asset, const std::string& key) {
    asset.key_ = key;
    if (asset.name_.empty()) asset.name_ = AssetKey::Stem(key);
}

}  // namespace detail

namespace {

using detail::AssetOperation;
using detail::ReadJob;
using CacheKey = std::pair<std::string, const AssetLoader*>;
// The maps are searched with a view of the key: a load that finds its asset copies no text.
using CacheKeyView = std::pair<std::string_view, const AssetLoader*>;
struct CacheKeyOrder {
    using is_transparent = void;
    static CacheKeyView View(const CacheKey& k) { return {k.first, k.second}; }
    static CacheKeyView View(const CacheKeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return View(a) < View(b);
    }
};
using Callback = std::function<void(const AssetHandle&)>;

class UnloadOperation final : public AsyncOperation {
public:
    bool isDone() const override { return done; }
    bool done = false;
    std::int64_t duePhase = 0;
};

// A built-in resource: a content key, or a maker whose asset is cached under the built-in's own key
// ("builtin:" + name, kept in `key`).
struct Builtin {
    std::string key;
    std::function<std::shared_ptr<Asset>()> make;
};

std::string BuiltinKey(const std::string& name) { return std::string(AssetStore::kBuiltinKeyPrefix) + name; }

// The name inside a "builtin:" key; empty when the key is not one.
std::string_view BuiltinName(std::string_view key) {
    return key.starts_with(AssetStore::kBuiltinKeyPrefix) ? key.substr(AssetStore::kBuiltinKeyPrefix.size())
                                                          : std::string_view{};
}

struct Store {
    // Shared with the workers.
    std::mutex mutex;
    std::condition_variable workReady;
    std::condition_variable jobDone;
    std::deque<std::shared_ptr<ReadJob>> queue;
    // Read-ahead no load waits for yet, taken only when `queue` is empty.
    std::deque<std::shared_ptr<detail::LateReadAhead>> optional;
    std::vector<std::thread> workers;
    bool stopping = false;
    // Every file key that has been in the cache: the readers decode no reference the main thread
    // most likely holds already. One let go of since is read by the main thread, as without them.
    std::set<std::string, std::less<>> cachedKeys;

    // Main thread only.
    std::string root;
    bool rootSet = false;
    int frames = 0;
    std::int64_t phase = 0;  // completion phases run so far
    Loop::HandlerId handler = 0;
    std::map<std::string, std::shared_ptr<const AssetLoader>> loaders;
    std::map<CacheKey, std::shared_ptr<Asset>, CacheKeyOrder> cache;
    std::map<CacheKey, std::shared_ptr<ReadJob>, CacheKeyOrder> reading;
    std::vector<std::shared_ptr<AssetOperation>> pending;  // in request order
    std::vector<std::pair<std::shared_ptr<AssetOperation>, Callback>> lateCallbacks;
    std::vector<std::shared_ptr<UnloadOperation>> unloads;
    std::map<std::string, Builtin, std::less<>> builtins;
    // While an asynchronously read asset is created: the files its read decoded ahead, taken by
    // the synchronous loads its Create makes, and a template's that are still being decoded.
    std::vector<detail::ReadAhead> ahead;
    std::shared_ptr<detail::LateReadAhead> late;
};

void InstallDefaultLoaders(Store& s) {
    s.loaders.clear();
    s.loaders[".asset"] = DataAsset::Loader();
    s.loaders[".prefab"] = TemplateAsset::Loader();
    s.loaders[".scene"] = SceneAsset::Loader();
}

Store& S() {
    // Never destroyed: the worker thread may still be parked on it while statics go away.
    static Store* s = [] {
        auto* st = new Store();
        InstallDefaultLoaders(*st);
        return st;
    }();
    return *s;
}

void Tick();

void EnsureHandler(Store& s) {
    if (s.handler == 0) s.handler = Loop::AddPhaseHandler(FramePhase::Completions, Tick);
}

std::string RootOf(const Store& s) {
    if (s.rootSet) return s.root;
    const char* env = std::getenv("BRIVO_CONTENT_DIR");
    return env ? env : "";
}

const std::shared_ptr<const AssetLoader>& LoaderFor(const Store& s, const std::string& key, const AssetType& asked) {
    static const std::shared_ptr<const AssetLoader> raw = TextAsset::Loader();
    if (asked.type == typeid(TextAsset)) return raw;
    auto it = s.loaders.find(AssetKey::Extension(key));
    return it == s.loaders.end() ? raw : it->second;
}

std::string NamedError(const std::string& key, const std::exception& e) {
    std::string what = e.what();
    return what.starts_with(key) ? what : key + ": " + what;
}

bool ReadFile(const std::string& root, const std::string& key, std::string& out, std::string& error,
              std::atomic<float>* progress) {
    if (root.empty()) {
        error = "asset \"" + key + "\": no content folder set (AssetStore::SetContentRoot or BRIVO_CONTENT_DIR)";
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path path = fs::path(root) / key;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "asset \"" + key + "\" not found in the content folder " + root;
        return false;
    }
    const auto size = static_cast<std::size_t>(fs::file_size(path, ec));
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        error = "asset \"" + key + "\" could not be read";
        return false;
    }
    out.resize(size);
    constexpr std::size_t kChunk = std::size_t(1) << 20;
    for (std::size_t done = 0; done < size;) {
        const std::size_t n = std::min(kChunk, size - done);
        in.read(out.data() + done, static_cast<std::streamsize>(n));
        if (static_cast<std::size_t>(in.gcount()) != n) {
            error = "asset \"" + key + "\" could not be read";
            return false;
        }
        done += n;
        if (progress) progress->store(static_cast<float>(done) / static_cast<float>(size));
    }
    if (progress) progress->store(1.0f);
    return true;
}

bool Fits(const Asset& asset, const AssetType& asked, const std::string& key, std::string& error) {
    if (asked.isA(asset)) return true;
    error = "asset \"" + key + "\" is a " + AssetTypeName(asset) + ", not a " + asked.displayName();
    return false;
}

// The files a decoded payload names, read and decoded on the reader. One that cannot be read or
// decoded is left out: the main thread's own load of it reports it as it always has.
std::vector<detail::ReadAhead> ReadReferences(Store& s, const std::string& root,
                                              const std::map<std::string, std::shared_ptr<const AssetLoader>>& loaders,
                                              std::vector<std::string> keys) {
    std::vector<detail::ReadAhead> out;
    {
        std::lock_guard lock(s.mutex);
        std::erase_if(keys, [&s](const std::string& key) { return s.cachedKeys.count(key) != 0; });
    }
    for (std::string& key : keys) {
        auto it = loaders.find(AssetKey::Extension(key));
        if (it == loaders.end()) continue;
        std::string bytes, error;
        if (!ReadFile(root, key, bytes, error, nullptr)) continue;
        try {
            std::any decoded = it->second->Decode(key, std::move(bytes));
            out.push_back({std::move(key), it->second.get(), std::move(decoded)});
        } catch (const std::exception&) {
        }
    }
    return out;
}

// The payload read ahead for this key and loader, if the asset being created had it read.
bool TakeReadAhead(Store& s, const std::string& key, const AssetLoader* loader, std::any& payload) {
    for (detail::ReadAhead& r : s.ahead)
        if (r.loader == loader && r.key == key && r.payload.has_value()) {
            payload = std::move(r.payload);
            r.payload.reset();
            return true;
        }
    return false;
}

// Decodes a template's batch a file at a time; a load queued meanwhile goes first, the batch back
// to the front of the read-ahead.
void RunLate(Store& s, const std::shared_ptr<detail::LateReadAhead>& late) {
    while (late->next < late->keys.size()) {
        {
            std::lock_guard lock(s.mutex);
            if (!s.queue.empty() && !s.stopping) {
                s.optional.push_front(late);
                return;
            }
        }
        try {
            for (detail::ReadAhead& r : ReadReferences(s, late->root, late->loaders, {late->keys[late->next]}))
                late->decoded.push_back(std::move(r));
        } catch (const std::exception&) {
        }
        ++late->next;
    }
    {
        std::lock_guard lock(late->mutex);
        late->ahead = std::move(late->decoded);
        late->done = true;
    }
    late->ready.notify_all();
}

// Reads and decodes one job, on a worker.
void RunRead(Store* s, const std::shared_ptr<ReadJob>& job) {
    std::string bytes, error;
    std::any payload;
    bool ok = ReadFile(job->root, job->key, bytes, error, &job->progress);
    bool broken = false;
    if (ok) {
        try {
            payload = job->loader->Decode(job->key, std::move(bytes));
        } catch (const std::exception& e) {
            ok = false;
            broken = true;
            error = NamedError(job->key, e);
        }
    }
    std::vector<detail::ReadAhead> ahead;
    std::shared_ptr<detail::LateReadAhead> late;
    try {
        if (ok && job->loader == TemplateAsset::Loader()) {
            late = std::make_shared<detail::LateReadAhead>();
            late->keys = job->loader->References(payload);
            late->root = job->root;
            late->loaders = job->loaders;
        } else if (ok) {
            ahead = ReadReferences(*s, job->root, job->loaders, job->loader->References(payload));
        }
    } catch (const std::exception&) {
        ahead.clear();  // the main thread reads them itself
    }
    {
        std::lock_guard lock(s->mutex);
        job->ok = ok;
        job->broken = broken;
        job->payload = std::move(payload);
        job->ahead = std::move(ahead);
        job->late = late;
        job->error = std::move(error);
        job->done = true;
        if (late) s->optional.push_back(late);
    }
    s->jobDone.notify_all();
    if (late) s->workReady.notify_one();
}

void WorkerMain(Store* s) {
    for (;;) {
        std::shared_ptr<ReadJob> job;
        std::shared_ptr<detail::LateReadAhead> late;
        {
            std::unique_lock lock(s->mutex);
            s->workReady.wait(lock, [s] { return s->stopping || !s->queue.empty() || !s->optional.empty(); });
            if (s->stopping) return;
            // Loads first: a load due on a frame never waits behind read-ahead.
            if (!s->queue.empty()) {
                job = std::move(s->queue.front());
                s->queue.pop_front();
            } else {
                late = std::move(s->optional.front());
                s->optional.pop_front();
            }
        }
        if (job)
            RunRead(s, job);
        else
            RunLate(*s, late);
    }
}

// Two readers: a large file does not hold up the small ones asked for after it.
constexpr std::size_t kWorkers = 2;

void StartWorker(Store& s) {
    while (s.workers.size() < kWorkers) s.workers.emplace_back(WorkerMain, &s);
}

bool JobDone(Store& s, const ReadJob& job) {
    std::lock_guard lock(s.mutex);
    return job.done;
}

void WaitForJob(Store& s, const ReadJob& job) {
    std::unique_lock lock(s.mutex);
    s.jobDone.wait(lock, [&job] { return job.done; });
}

void Cache(Store& s, const CacheKey& ck, const std::shared_ptr<Asset>& asset) {
    s.cache[ck] = asset;
    std::lock_guard lock(s.mutex);
    s.cachedKeys.insert(ck.first);
}

// The main-thread half of a read, once per read: one instance per key even when a synchronous
// load of the same key got there first.
void Finish(Store& s, ReadJob& job) {
    job.created = true;
    const CacheKey ck{job.key, job.loader.get()};
    if (auto it = s.reading.find(ck); it != s.reading.end() && it->second.get() == &job) s.reading.erase(it);
    if (!job.ok) {
        if (job.broken) Log::Error(job.error);
        return;
    }
    if (auto it = s.cache.find(ck); it != s.cache.end()) {
        job.asset = it->second;
        job.payload.reset();
        return;
    }
    // The loads Create makes take what the reader decoded ahead; what it did not take goes.
    const detail::ReadAheadScope scope(std::move(job.ahead));
    const auto late = std::exchange(s.late, std::move(job.late));
    struct Restore {
        Store& s;
        std::shared_ptr<detail::LateReadAhead> outer;
        ~Restore() { s.late = std::move(outer); }
    } restore{s, late};
    try {
        std::shared_ptr<Asset> asset = job.loader->Create(job.key, std::move(job.payload), job.asked);
        if (!asset) throw std::runtime_error("the loader made nothing");
        detail::StampAsset(*asset, job.key);
        Cache(s, ck, asset);
        job.asset = std::move(asset);
    } catch (const std::exception& e) {
        job.error = NamedError(job.key, e);
        Log::Error(job.error);
    }
}

void Complete(Store& s, AssetOperation& op) {
    std::shared_ptr<Asset> asset;
    std::string error;
    if (!op.refusal.empty()) {
        error = op.refusal;
    } else if (op.ready) {
        asset = op.ready;
    } else if (op.job) {
        if (!op.job->created) Finish(s, *op.job);
        asset = op.job->asset;
        error = op.job->error;
    }
    if (asset && !Fits(*asset, op.asked, op.key, error)) {
        Log::Error(error);
        asset.reset();
    }
    op.job.reset();
    op.ready.reset();
    op.result = std::move(asset);
    op.error = std::move(error);
    op.status = op.result ? AsyncStatus::Succeeded : AsyncStatus::Failed;
}

void Call(const Callback& cb, const std::shared_ptr<AssetOperation>& op) {
    try {
        cb(AssetHandle(op));
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void ReleaseUnused(Store& s) {
    std::set<std::string> pinned;
    for (auto& [name, b] : s.builtins) pinned.insert(b.make ? BuiltinKey(name) : b.key);
    // An asset let go may have held the last reference to another (a data asset's template field).
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (auto it = s.cache.begin(); it != s.cache.end();) {
            if (it->second.use_count() == 1 && !pinned.count(it->first.first)) {
                auto doomed = std::move(it->second);
                it = s.cache.erase(it);
                doomed.reset();
                dropped = true;
            } else {
                ++it;
            }
        }
    }
}

void Tick() {
    Store& s = S();
    ++s.phase;
    auto late = std::move(s.lateCallbacks);
    s.lateCallbacks.clear();
    for (auto& [op, cb] : late)
        if (!op->released) Call(cb, op);

    // Loads asked for by the callbacks below wait for a later phase.
    const auto snapshot = s.pending;
    for (const auto& op : snapshot) {
        if (op->released || s.phase < op->duePhase) continue;
        if (op->job && !JobDone(s, *op->job)) {
            if (s.frames <= 0) continue;
            WaitForJob(s, *op->job);  // deterministic runs complete on the frame, however slow the disk
        }
        Complete(s, *op);
        std::erase(s.pending, op);
        auto callbacks = std::move(op->callbacks);
        op->callbacks.clear();
        for (auto& cb : callbacks) {
            if (op->released) break;
            Call(cb, op);
        }
    }
    std::erase_if(s.pending, [](const auto& op) { return op->released; });

    const auto unloads = s.unloads;
    for (const auto& u : unloads) {
        if (s.phase < u->duePhase) continue;
        ReleaseUnused(s);
        u->done = true;
        std::erase(s.unloads, u);
    }
}

// A new read of `key` on a worker, known to the loads asked for while it is read.
std::shared_ptr<ReadJob> StartRead(Store& s, const std::string& key, const std::shared_ptr<const AssetLoader>& loader,
                                   const AssetType& type) {
    auto job = std::make_shared<ReadJob>();
    job->key = key;
    job->root = RootOf(s);
    job->loader = loader;
    job->asked = type;
    job->loaders = s.loaders;
    s.reading[CacheKey{key, loader.get()}] = job;
    StartWorker(s);
    {
        std::lock_guard lock(s.mutex);
        s.queue.push_back(job);
    }
    s.workReady.notify_one();
    return job;
}

AssetHandle FailedHandle(Store& s, const std::string& key, std::string error) {
    auto op = std::make_shared<AssetOperation>();
    op->key = key;
    op->requestPhase = s.phase;
    op->duePhase = s.phase + (s.frames > 0 ? s.frames : 1);
    op->refusal = std::move(error);
    s.pending.push_back(op);
    return AssetHandle(op);
}

}  // namespace

namespace detail {

float AssetOperation::progress() const {
    if (isDone()) return 1.0f;
    const Store& s = S();
    if (s.frames > 0) {
        const double span = static_cast<double>(duePhase - requestPhase);
        return span > 0 ? static_cast<float>(std::clamp(static_cast<double>(s.phase - requestPhase) / span, 0.0, 0.99)) : 0.0f;
    }
    return job ? job->progress.load() * 0.9f : 0.0f;
}

void QueueLateCallback(std::shared_ptr<AssetOperation> op, std::function<void(const AssetHandle&)> callback) {
    Store& s = S();
    EnsureHandler(s);
    s.lateCallbacks.emplace_back(std::move(op), std::move(callback));
}

std::vector<ReadAhead> TakeReadAheadOf(const std::vector<std::string>& keys) {
    std::vector<ReadAhead> taken;
    // A template's files still being decoded go with it as one entry, opened when it builds.
    if (S().late) taken.push_back({std::string(), nullptr, std::any(std::exchange(S().late, nullptr))});
    for (ReadAhead& r : S().ahead)
        if (r.payload.has_value() && std::find(keys.begin(), keys.end(), r.key) != keys.end()) {
            taken.push_back({r.key, r.loader, std::move(r.payload)});
            r.payload.reset();
        }
    std::erase_if(S().ahead, [](const ReadAhead& r) { return !r.payload.has_value(); });
    return taken;
}

namespace {
// The entries of `ahead`, a template's files still being decoded waited for and opened.
std::vector<ReadAhead> Opened(std::vector<ReadAhead> ahead) {
    std::vector<ReadAhead> out;
    for (ReadAhead& r : ahead) {
        auto* late = std::any_cast<std::shared_ptr<LateReadAhead>>(&r.payload);
        if (!late || !*late) {
            out.push_back(std::move(r));
            continue;
        }
        LateReadAhead& batch = **late;
        std::unique_lock lock(batch.mutex);
        batch.ready.wait(lock, [&batch] { return batch.done; });
        for (ReadAhead& d : batch.ahead) out.push_back(std::move(d));
        batch.ahead.clear();
    }
    return out;
}
}  // namespace

ReadAheadScope::ReadAheadScope(std::vector<ReadAhead> ahead) : outer_(std::exchange(S().ahead, Opened(std::move(ahead)))) {}

ReadAheadScope::~ReadAheadScope() { S().ahead = std::move(outer_); }

std::shared_ptr<Asset> LoadAssetForField(const std::string& key, const AssetType& type) {
    std::string error;
    auto asset = AssetStore::LoadAs(key, type, &error);
    if (!asset) throw std::runtime_error(error);
    return asset;
}

}  // namespace detail

void AssetStore::SetContentRoot(std::string folder) {
    S().root = std::move(folder);
    S().rootSet = true;
}

std::string AssetStore::contentRoot() { return RootOf(S()); }

void AssetStore::SetDeterministicFrames(int frames) { S().frames = std::max(0, frames); }

int AssetStore::deterministicFrames() { return S().frames; }

bool AssetStore::Exists(std::string_view key) {
    if (key.starts_with(kBuiltinKeyPrefix)) return S().builtins.count(std::string(BuiltinName(key))) != 0;
    const std::string root = RootOf(S());
    std::error_code ec;
    return !root.empty() && AssetKey::Check(key) &&
           std::filesystem::is_regular_file(std::filesystem::path(root) / std::string(key), ec);
}

std::vector<std::string> AssetStore::ListKeys(std::string_view folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    const std::string root = RootOf(S());
    if (root.empty() || (!folder.empty() && !AssetKey::Check(folder))) return out;
    const fs::path base = fs::path(root);
    std::error_code ec;
    fs::recursive_directory_iterator it(base / std::string(folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(".")) {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec)) out.push_back(fs::relative(it->path(), base, ec).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

namespace {
// A built-in by its name; one made in memory is looked up under its kept key, without building it.
std::shared_ptr<Asset> LoadBuiltinByName(Store& s, std::string_view name, const AssetType& type, std::string* error) {
    auto it = s.builtins.find(name);
    if (it == s.builtins.end()) {
        if (error) *error = "no built-in resource named \"" + std::string(name) + "\"";
        return nullptr;
    }
    if (!it->second.make) return AssetStore::LoadAs(it->second.key, type, error);
    const std::string& key = it->second.key;
    std::string err;
    std::shared_ptr<Asset> asset;
    if (auto c = s.cache.find(CacheKeyView{key, nullptr}); c != s.cache.end()) {
        asset = c->second;
    } else {
        try {
            asset = it->second.make();
            if (!asset) throw std::runtime_error("the maker made nothing");
        } catch (const std::exception& e) {
            err = NamedError(key, e);
            Log::Error(err);
            if (error) *error = err;
            return nullptr;
        }
        detail::StampAsset(*asset, key);
        s.cache[CacheKey{key, nullptr}] = asset;
    }
    if (!Fits(*asset, type, key, err)) {
        Log::Error(err);
        if (error) *error = err;
        return nullptr;
    }
    return asset;
}

}  // namespace

std::shared_ptr<Asset> AssetStore::LoadAs(const std::string& key, const AssetType& type, std::string* error) {
    Store& s = S();
    EnsureHandler(s);
    std::string err;
    auto fail = [&](bool log) -> std::shared_ptr<Asset> {
        if (log) Log::Error(err);
        if (error) *error = err;
        return nullptr;
    };
    if (!AssetKey::Check(key, &err)) return fail(true);
    if (key.starts_with(kBuiltinKeyPrefix)) {
        const std::string_view name = BuiltinName(key);
        if (!AssetKey::Check(name, &err)) return fail(true);
        return LoadBuiltinByName(s, name, type, error);
    }
    const auto& loader = LoaderFor(s, key, type);
    std::shared_ptr<Asset> asset;
    if (auto it = s.cache.find(CacheKeyView{key, loader.get()}); it != s.cache.end()) {
        asset = it->second;
    } else {
        const CacheKey ck{key, loader.get()};
        std::any ahead;
        const bool readAhead = TakeReadAhead(s, key, loader.get(), ahead);
        std::string bytes;
        if (!readAhead && !ReadFile(RootOf(s), key, bytes, err, nullptr)) return fail(false);  // missing is an answer, not a fault
        try {
            asset = loader->Create(key, readAhead ? std::move(ahead) : loader->Decode(key, std::move(bytes)), type);
            if (!asset) throw std::runtime_error("the loader made nothing");
        } catch (const std::exception& e) {
            err = NamedError(key, e);
            return fail(true);
        }
        detail::StampAsset(*asset, key);
        Cache(s, ck, asset);
        // A prefetch of the key no load took over is of no use now.
        if (auto r = s.reading.find(ck); r != s.reading.end() && r->second->prefetched) s.reading.erase(r);
    }
    if (!Fits(*asset, type, key, err)) return fail(true);
    return asset;
}

AssetHandle AssetStore::LoadAsyncAs(const std::string& key, const AssetType& type) {
    Store& s = S();
    EnsureHandler(s);
    std::string err;
    if (!AssetKey::Check(key, &err) || (key.starts_with(kBuiltinKeyPrefix) && !AssetKey::Check(BuiltinName(key), &err))) {
        Log::Error(err);
        return FailedHandle(s, key, err);
    }
    if (key.starts_with(kBuiltinKeyPrefix)) return LoadBuiltinAsyncAs(std::string(BuiltinName(key)), type);
    auto op = std::make_shared<AssetOperation>();
    op->key = key;
    op->asked = type;
    op->requestPhase = s.phase;
    op->duePhase = s.phase + (s.frames > 0 ? s.frames : 1);
    s.pending.push_back(op);
    const auto& loader = LoaderFor(s, key, type);
    const CacheKey ck{key, loader.get()};
    if (auto it = s.cache.find(ck); it != s.cache.end()) {
        op->ready = it->second;
    } else if (auto r = s.reading.find(ck); r != s.reading.end() && !r->second->created) {
        op->job = r->second;
        op->job->prefetched = false;
    } else {
        op->job = StartRead(s, key, loader, type);
    }
    return AssetHandle(op);
}

void AssetStore::PrefetchAs(const std::string& key, const AssetType& type) {
    Store& s = S();
    std::string content = key;
    if (!AssetKey::Check(key)) return;
    if (key.starts_with(kBuiltinKeyPrefix)) {
        const std::string_view name = BuiltinName(key);
        auto it = s.builtins.find(name);
        if (it == s.builtins.end() || it->second.make) return;
        content = it->second.key;
    }
    const auto& loader = LoaderFor(s, content, type);
    const CacheKeyView ck{content, loader.get()};
    if (s.cache.find(ck) != s.cache.end()) return;
    if (auto r = s.reading.find(ck); r != s.reading.end() && !r->second->created) return;
    EnsureHandler(s);
    StartRead(s, content, loader, type)->prefetched = true;
}

bool AssetStore::RegisterBuiltin(std::string name, std::string key) {
    std::string err;
    if (!AssetKey::Check(key, &err)) {
        Log::Error("built-in resource \"" + name + "\": " + err);
        return false;
    }
    S().builtins[std::move(name)] = Builtin{std::move(key), {}};
    return true;
}

bool AssetStore::RegisterBuiltin(std::string name, std::function<std::shared_ptr<Asset>()> make) {
    std::string err;
    if (!make || !AssetKey::Check(name, &err)) {
        Log::Error("built-in resource \"" + name + "\": " + (make ? err : std::string("nothing makes it")));
        return false;
    }
    Evict(BuiltinKey(name));
    std::string key = BuiltinKey(name);
    S().builtins[std::move(name)] = Builtin{std::move(key), std::move(make)};
    return true;
}

std::shared_ptr<Asset> AssetStore::LoadBuiltinAs(const std::string& name, const AssetType& type, std::string* error) {
    return LoadBuiltinByName(S(), name, type, error);
}

AssetHandle AssetStore::LoadBuiltinAsyncAs(const std::string& name, const AssetType& type) {
    Store& s = S();
    EnsureHandler(s);
    auto it = s.builtins.find(name);
    if (it == s.builtins.end()) return FailedHandle(s, name, "no built-in resource named \"" + name + "\"");
    if (!it->second.make) return LoadAsyncAs(it->second.key, type);
    // Made in memory: ready now, handed over at the next completion phase like any other load.
    std::string err;
    auto asset = LoadBuiltinAs(name, AssetType{}, &err);
    if (!asset) return FailedHandle(s, BuiltinKey(name), err);
    auto op = std::make_shared<AssetOperation>();
    op->key = BuiltinKey(name);
    op->asked = type;
    op->requestPhase = s.phase;
    op->duePhase = s.phase + (s.frames > 0 ? s.frames : 1);
    op->ready = std::move(asset);
    s.pending.push_back(op);
    return AssetHandle(op);
}

void AssetStore::RegisterLoader(std::string extension, std::shared_ptr<const AssetLoader> loader) {
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!extension.starts_with(".")) extension = "." + extension;
    if (loader)
        S().loaders[extension] = std::move(loader);
    else
        S().loaders.erase(extension);
}

std::shared_ptr<AsyncOperation> AssetStore::UnloadUnusedAssets() {
    Store& s = S();
    EnsureHandler(s);
    auto op = std::make_shared<UnloadOperation>();
    op->duePhase = s.phase + 1;
    s.unloads.push_back(op);
    return op;
}

void AssetStore::Evict(const std::string& key) {
    std::vector<std::shared_ptr<Asset>> doomed;
    auto& cache = S().cache;
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->first.first == key) {
            doomed.push_back(std::move(it->second));
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

bool AssetStore::IsCached(const std::string& key) {
    for (auto& [ck, asset] : S().cache)
        if (ck.first == key) return true;
    return false;
}

void AssetStore::Reset() {
    Store& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.stopping = true;
        s.queue.clear();
        // A template still holding a batch no reader took builds without it.
        for (auto& late : s.optional) {
            std::lock_guard batch(late->mutex);
            late->done = true;
        }
        s.optional.clear();
    }
    s.workReady.notify_all();
    for (std::thread& w : s.workers) w.join();
    s.workers.clear();
    s.stopping = false;
    for (auto& op : s.pending) {
        if (op->isDone()) continue;
        op->status = AsyncStatus::Failed;
        op->error = "the asset store was reset";
        op->job.reset();
        op->ready.reset();
        op->callbacks.clear();
    }
    s.pending.clear();
    s.lateCallbacks.clear();
    {
        std::lock_guard lock(s.mutex);
        s.cachedKeys.clear();
    }
    s.reading.clear();
    for (auto& u : s.unloads) u->done = true;
    s.unloads.clear();
    auto cache = std::move(s.cache);
    s.cache.clear();
    cache.clear();
    s.builtins.clear();
    s.root.clear();
    s.rootSet = false;
    s.frames = 0;
    InstallDefaultLoaders(s);
}

}  // namespace engine
