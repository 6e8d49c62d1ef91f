// Scene loading from content (".scene" files, see engine/assets/SceneAsset.h).
// A scene is built first, switched off, in a scene of its own that no look-up walks, so a broken
// file fails before anything of the current scenes is touched. Activation then destroys every
// non-survivor scene (their objects' refs read as none), moves the new objects in, switches them
// on in file order (Awake, OnEnable) and holds their Start for the next frame.
#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFormat.h"

namespace engine {
namespace {

using MoveObjects = void (*)(Scene& from, Scene& to);

struct StagedScene {
    std::string name;
    std::string key;
    std::unique_ptr<Scene> staging;
    BuiltTrees trees;
};

bool Stage(const SceneAsset& asset, const std::string& key, StagedScene& out, std::string& error) {
    out.name = AssetKey::Stem(key);
    out.key = key;
    out.staging = std::make_unique<Scene>(out.name + " (loading)", key);
    try {
        out.trees = TemplateFormat::Build(asset.objects(), out.staging.get(), PathBase::Scene, key);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

void Activate(StagedScene& staged, MoveObjects move) {
    Scene* scene = SceneManager::ReplaceScenes(staged.name, staged.key);
    move(*staged.staging, *scene);
    TemplateFormat::Activate(staged.trees);
    for (const auto& o : scene->objects())
        for (const auto& c : o->components()) Frame::DelayStart(c.get());
}

std::string LoadError(const std::string& key, const std::string& why) {
    return "scene \"" + key + "\" failed to load: " + why;
}

class SceneLoadOperation final : public AsyncOperation {
public:
    bool isDone() const override { return done; }
    float progress() const override {
        if (done) return 1.0f;
        if (staged) return 0.9f;  // held here until activation is allowed
        return std::min(0.9f, read.progress() * 0.9f);
    }
    std::string failure() const override { return why; }

    std::string key;
    AssetHandle read;
    std::unique_ptr<StagedScene> staged;
    MoveObjects move = nullptr;
    bool done = false;
    std::string why;
};

struct SceneLoads {
    std::vector<std::shared_ptr<SceneLoadOperation>> pending;
    Loop::HandlerId handler = 0;
};

SceneLoads& L() {
    static SceneLoads* loads = new SceneLoads();
    return *loads;
}

void Step(SceneLoadOperation& op) {
    if (!op.staged) {
        if (!op.read.isDone()) return;
        auto asset = op.read.Result<SceneAsset>();
        std::string error = op.read.error();
        op.read.Release();
        auto staged = std::make_unique<StagedScene>();
        if (!asset || !Stage(*asset, op.key, *staged, error)) {
            op.why = LoadError(op.key, error);
            Log::Error("LoadSceneAsync: " + op.why);
            op.done = true;
            return;
        }
        op.staged = std::move(staged);
    }
    if (!op.allowSceneActivation()) return;
    Activate(*op.staged, op.move);
    op.staged.reset();
    op.done = true;
}

void Tick() {
    SceneLoads& l = L();
    const auto snapshot = l.pending;
    for (const auto& op : snapshot) Step(*op);
    std::erase_if(l.pending, [](const auto& op) { return op->done; });
}

}  // namespace

// The lambdas below are written inside SceneManager's members, so they share its access to Scene.

bool SceneManager::LoadScene(const std::string& key) {
    MoveObjects move = [](Scene& from, Scene& to) {
        for (auto& o : from.objects_) to.Adopt(std::move(o));
        from.objects_.clear();
    };
    std::string error;
    auto asset = AssetStore::Load<SceneAsset>(key, &error);
    StagedScene staged;
    if (!asset || !Stage(*asset, key, staged, error)) {
        Log::Error("LoadScene: " + LoadError(key, error));
        return false;
    }
    Activate(staged, move);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& key) {
    MoveObjects move = [](Scene& from, Scene& to) {
        for (auto& o : from.objects_) to.Adopt(std::move(o));
        from.objects_.clear();
    };
    SceneLoads& l = L();
    // After the asset store's handler, so a read completing this frame is staged this frame.
    if (l.handler == 0) l.handler = Loop::AddPhaseHandler(FramePhase::Completions, Tick, 1);
    auto op = std::make_shared<SceneLoadOperation>();
    op->key = key;
    op->move = move;
    op->read = AssetStore::LoadAsync<SceneAsset>(key);
    l.pending.push_back(op);
    return op;
}

}  // namespace engine
