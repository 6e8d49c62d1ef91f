/*
 * Holds the engine's set of scenes and passes ownership of scene objects between them. Release
 * takes an object out of a scene's list and Adopt appends it to another, both keeping the object's
 * scene pointer in step with the list that owns it. Replacing scenes swaps the list first and
 * empties the old scenes afterwards.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {
namespace {
struct Scenes {
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> survivors;
    Scene* active = nullptr;
};
Scenes& S() {
    // Allocated once and not deleted, so no scene is torn down during static destruction at exit.
    static Scenes* s = [] {
        auto* st = new Scenes();
        st->survivors = std::make_unique<Scene>("DontDestroyOnLoad");
        st->loaded.push_back(std::make_unique<Scene>("Untitled"));
        st->active = st->loaded.back().get();
        return st;
    }();
    return *s;
}

void DestroyAllIn(Scene* scene) {
    // Roots first (each takes its children); a destroy hook may create or destroy more.
    for (;;) {
        auto roots = scene->GetRootGameObjects();
        if (roots.empty()) break;
        for (SceneObject* r : roots) {
            Ref<SceneObject> ref(r);
            if (ref) SceneObject::DestroyImmediate(r);
        }
    }
}
}  // namespace

Scene::Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->transform()->parent()) out.push_back(o.get());
    return out;
}

// Gives null when the object is not in this scene; otherwise the caller owns it until some scene
// adopts it.
std::unique_ptr<SceneObject> Scene::Release(SceneObject* o) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

void Scene::Adopt(std::unique_ptr<SceneObject> o) {
    o->scene_ = this;
    objects_.push_back(std::move(o));
}

Scene* SceneManager::GetActiveScene() { return S().active; }

void SceneManager::SetActiveScene(Scene* scene) {
    // Null is ignored, so SceneObject::Create still has an active scene to fall back on.
    if (scene) S().active = scene;
}

Scene* SceneManager::CreateScene(const std::string& name) {
    S().loaded.push_back(std::make_unique<Scene>(name));
    return S().loaded.back().get();
}

Scene* SceneManager::SurvivorScene() { return S().survivors.get(); }

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : S().loaded) out.push_back(s.get());
    return out;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : S().loaded)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::ReplaceScenes(const std::string& name, const std::string& path) {
    Scenes& s = S();
    // The new scene becomes active first, so objects that destroy hooks create land in it.
    auto fresh = std::make_unique<Scene>(name, path);
    Scene* raw = fresh.get();
    // Held in a local, the old scenes outlive the hooks of their objects and are freed on return,
    // while LoadedScenes already lists just the new one.
    auto old = std::move(s.loaded);
    s.loaded.clear();
    s.loaded.push_back(std::move(fresh));
    s.active = raw;
    for (auto& scene : old) DestroyAllIn(scene.get());
    return raw;
}

void SceneManager::ResetAll() {
    Scenes& s = S();
    ReplaceScenes("Untitled", "");
    DestroyAllIn(s.survivors.get());
    // Hooks run by the two steps above may have created objects in the fresh scene, so it is
    // emptied last.
    DestroyAllIn(s.loaded.front().get());
}

}  // namespace engine
