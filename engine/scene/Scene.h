#pragma once
// Scenes own their scene objects. One scene is active (new objects go there); a hidden survivor
// scene holds objects kept across scene loads. Loading a scene by key replaces every loaded scene
// except the survivors: old objects are destroyed first, then the new ones are created in file order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class AsyncOperation;

class Scene {
public:
    explicit Scene(std::string name, std::string path = {});
    ~Scene();
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool isLoaded() const { return loaded_; }
    int buildIndex() const { return buildIndex_; }
    std::vector<SceneObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Transform;
    std::unique_ptr<SceneObject> Release(SceneObject* o);
    void Adopt(std::unique_ptr<SceneObject> o);

    std::string name_;
    std::string path_;
    bool loaded_ = true;
    int buildIndex_ = -1;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
};

class SceneManager {
public:
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static Scene* CreateScene(const std::string& name);
    static Scene* SurvivorScene();
    static std::vector<Scene*> LoadedScenes();  // survivors excluded
    static Scene* GetSceneByName(const std::string& name);

    // Loading from content (key: path below content/, ".scene" files). Defined in SceneLoading.cpp.
    // The synchronous form finishes inside the call; false (with an error logged) when the key fails.
    static bool LoadScene(const std::string& key);
    // The asynchronous form reports progress; while allowSceneActivation is false it stops at 0.9.
    // Once allowed, the old scenes are replaced in the completion phase and done is reported.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& key);

    // Destroys every scene and object, survivors included (tests, soft restart of the engine).
    static void ResetAll();

    // Replaces every loaded scene except the survivors by an empty scene named `name`.
    static Scene* ReplaceScenes(const std::string& name, const std::string& path);
};

}  // namespace engine
