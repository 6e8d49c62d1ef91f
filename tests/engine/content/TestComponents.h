/*
 * Gives content tests one component that records the hooks it receives in a shared log and one
 * that carries plain, vector, reference and list fields, both reachable from content once their
 * names are registered.
 */
#pragma once
// Components that the sample content under content/Prefabs/Tests uses; the engine tests that load
// that content register them.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace testcontent {

// Every lifecycle hook of every HookProbe, as "Hook Object".
inline std::vector<std::string>& HookLog() {
    // Being static in an inline function, this is one list for the whole program; entries pile up
    // until a caller clears them.
    static std::vector<std::string> log;
    return log;
}

class HookProbe : public engine::Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { HookLog().push_back(std::string(hook) + " " + gameObject()->name()); }
};

class Aim : public engine::Component {
public:
    float speed = 0.0f;
    glm::vec3 offset{0.0f};
    glm::quat tilt{1, 0, 0, 0};
    std::string label;
    int mode = 0;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::SceneObject> owner;
    engine::Ref<Aim> peer;
    std::vector<engine::Ref<engine::SceneObject>> spares;
    // vector<bool> hands out proxies instead of bool references, so field code can't treat it
    // quite like the list above.
    std::vector<bool> flags;
};

// Call this before instantiating content that names HookProbe or Aim. A new member of Aim also
// needs a Field line here to be set from content.
inline void RegisterTestComponents() {
    engine::RegisterComponent<HookProbe>("HookProbe");
    engine::RegisterComponent<Aim>("Aim")
        .Field("speed", &Aim::speed)
        .Field("offset", &Aim::offset)
        .Field("tilt", &Aim::tilt)
        .Field("label", &Aim::label)
        .Field("mode", &Aim::mode)
        .Field("target", &Aim::target)
        .Field("owner", &Aim::owner)
        .Field("peer", &Aim::peer)
        .Field("spares", &Aim::spares)
        .Field("flags", &Aim::flags);
}

}  // namespace testcontent
