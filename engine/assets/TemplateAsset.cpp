#include "engine/assets/TemplateAsset.h"

#include <utility>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFormat.h"

namespace engine {
namespace {

class TemplateLoader final : public AssetLoader {
public:
    std::any Decode(const std::string& key, std::string bytes) const override {
        nlohmann::json node = detail::ParseJson(bytes);
        TemplateFormat::CheckNode(node, key);
        return node;
    }
    std::shared_ptr<Asset> Create(const std::string& key, std::any payload, const AssetType&) const override {
        auto node = std::any_cast<nlohmann::json>(std::move(payload));
        TemplateFormat::CheckTypes(node, key);
        // The meshes and materials named are loaded when the objects are first built, which may
        // be long after this: what the read decoded of them goes with the template.
        std::vector<detail::ReadAhead> ahead = detail::TakeReadAheadOf(detail::FileKeysIn(node));
        return std::make_shared<TemplateAsset>(std::move(node), std::move(ahead));
    }
    // Component fields hold keys of the files they load.
    std::vector<std::string> References(const std::any& payload) const override {
        const nlohmann::json* node = std::any_cast<nlohmann::json>(&payload);
        return node ? detail::FileKeysIn(*node) : std::vector<std::string>{};
    }
};

// Prototypes live in a scene of their own that no load replaces and no look-up walks.
SceneObject* PrototypeHolder() {
    static Scene* scene = new Scene("Templates");
    static Ref<SceneObject> holder;
    if (!holder) {
        SceneObject* h = SceneObject::Create("Templates", scene);
        h->SetActive(false);
        holder = h;
    }
    return holder.Get();
}

}  // namespace

TemplateAsset::~TemplateAsset() {
    if (SceneObject* p = prototype_.Get()) SceneObject::DestroyImmediate(p);
}

// Copies are made from the prototype, object by object, which costs far less than reading the file
// form again; a file that does not build goes the file's way, which names the file in its error.
SceneObject* TemplateAsset::Instantiate(Transform* parent, bool worldPositionStays) const {
    if (const Transform* r = Prototype(false)) return SceneObject::Instantiate(*r->gameObject(), parent, worldPositionStays);
    return TemplateFormat::Instantiate(node_, key(), parent, worldPositionStays);
}

SceneObject* TemplateAsset::Instantiate(glm::vec3 position, glm::quat rotation, Transform* parent) const {
    if (const Transform* r = Prototype(false)) return SceneObject::Instantiate(*r->gameObject(), position, rotation, parent);
    return TemplateFormat::Instantiate(node_, key(), position, rotation, parent);
}

Transform* TemplateAsset::root() const { return Prototype(true); }

Transform* TemplateAsset::Prototype(bool logError) const {
    if (SceneObject* p = prototype_.Get()) return p->transform();
    if (prototypeFailed_ && !logError) return nullptr;
    SceneObject* holder = PrototypeHolder();
    // The first build loads what the fields name: from what the read decoded when it has it.
    const detail::ReadAheadScope ahead(std::exchange(ahead_, {}));
    try {
        BuiltTrees t = TemplateFormat::Build(std::span(&node_, 1), holder->scene(), PathBase::Root, key());
        SceneObject* r = t.roots[0].Get();
        r->transform()->SetParent(holder->transform(), false);
        r->SetActive(t.active[0]);  // under the inactive holder: no hook runs
        prototype_ = r;
        return r->transform();
    } catch (const std::exception& e) {
        prototypeFailed_ = true;
        if (logError) Log::Error(e.what());
        return nullptr;
    }
}

std::shared_ptr<const AssetLoader> TemplateAsset::Loader() {
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<TemplateLoader>();
    return loader;
}

}  // namespace engine
