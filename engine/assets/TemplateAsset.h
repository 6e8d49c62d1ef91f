#pragma once
// Templates (".prefab"): one object tree in the content form of engine/scene/TemplateFormat.h,
// parsed once per key and instantiated on demand.
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/ReadAhead.h"
#include "engine/core/Ref.h"

namespace engine {

class AssetLoader;
class SceneObject;
class Transform;

class TemplateAsset : public Asset {
public:
    explicit TemplateAsset(nlohmann::json node) : node_(std::move(node)) {}
    // With the files it names that its read decoded ahead, for its objects' first build.
    TemplateAsset(nlohmann::json node, std::vector<detail::ReadAhead> ahead) : node_(std::move(node)), ahead_(std::move(ahead)) {}
    ~TemplateAsset() override;

    const nlohmann::json& node() const { return node_; }

    // A deep copy (inactive children stay inactive): a root of the active scene, or under `parent`
    // with the file pose as local values (as world values with `worldPositionStays`), or at a
    // world pose. Awake and OnEnable run inside the call. nullptr, with the error logged, when
    // the file does not build (nothing is left behind then).
    SceneObject* Instantiate(Transform* parent = nullptr, bool worldPositionStays = false) const;
    SceneObject* Instantiate(glm::vec3 position, glm::quat rotation, Transform* parent = nullptr) const;

    // The template as objects that never run a hook (outside every loaded scene, under an inactive
    // holder), built on first use: for reading its components or copying with
    // SceneObject::Instantiate. It is destroyed with the asset, so hold the asset while using it.
    Transform* root() const;

    static std::shared_ptr<const AssetLoader> Loader();

private:
    Transform* Prototype(bool logError) const;

    nlohmann::json node_;
    mutable Ref<SceneObject> prototype_;
    mutable bool prototypeFailed_ = false;
    mutable std::vector<detail::ReadAhead> ahead_;
};

}  // namespace engine
