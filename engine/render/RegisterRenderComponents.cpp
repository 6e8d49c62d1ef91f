// The render module's components as content sees them: names and serialised fields.
#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine::detail {
namespace {

// A base-class member as a member of the registered type.
template <class Derived, class M, class Base>
M Derived::*As(M Base::*member) {
    // &Renderer::sortingOrder has a type that names Renderer, even when it is written through a
    // derived class. M and Base are deduced, so a caller names only Derived, which must have Base
    // as an unambiguous, non-virtual base.
    return static_cast<M Derived::*>(member);
}

// A material that does not load costs only its look: the slot stays empty (drawn with the default
// material) and the error names the file, so a broken material cannot take a whole template, a coin
// or an obstacle, out of the game.
std::shared_ptr<Material> MaterialSlot(const std::string& key) {
    std::string error;
    auto material = AssetStore::Load<Material>(key, &error);
    if (!material) Log::Error("the material " + key + " is drawn as the default one: " + error);
    // The callers store a null result too, so the materials after a failed one keep their slot
    // numbers.
    return material;
}

// A copy's slots hold what a read of the written keys finds: the stored materials of those keys.
void CopyMaterials(Component& to, const Component& from, const FieldCopyContext&) {
    auto& r = static_cast<Renderer&>(to);
    // This is a reference into the source's own list, so to and from must be different components:
    // the clear below would otherwise empty what is about to be copied.
    const auto& slots = static_cast<const Renderer&>(from).sharedMaterials;
    r.sharedMaterials.clear();
    r.sharedMaterials.reserve(slots.size());
    // A material without a key, such as one made in code, becomes an empty slot, just as the
    // writer in MaterialsField stores null for it. One with a key goes through the store again,
    // and a failed load is logged and leaves its slot empty.
    for (const auto& m : slots)
        r.sharedMaterials.push_back(!m || m->key().empty() ? nullptr : MaterialSlot(m->key()));
}

// Reads and writes the slots as a list of keys. The casts to Renderer hold only because
// RendererFields, which adds this field, is used for renderer types alone.
ComponentField MaterialsField() {
    return {"materials",
            [](Component& c, const nlohmann::json& j, const FieldContext&) {
                auto& r = static_cast<Renderer&>(c);
                // The old list goes first, so reading replaces rather than appends, and null means
                // no slots. A value of the wrong type throws after this point, with the old slots
                // already gone.
                r.sharedMaterials.clear();
                if (j.is_null()) return;
                if (!j.is_array()) throw std::runtime_error(std::string("expected a list of material keys, found ") + j.type_name());
                for (std::size_t i = 0; i < j.size(); ++i) {
                    const nlohmann::json& e = j[i];
                    if (e.is_null()) {
                        // Null keeps its place: ["a", null, "b"] gives three slots with "b" at
                        // index 2.
                        r.sharedMaterials.push_back(nullptr);
                        continue;
                    }
                    if (!e.is_string())
                        throw std::runtime_error("element " + std::to_string(i) + ": expected a material key (text) or null, found " +
                                                 e.type_name());
                    // A key that does not load leaves an empty slot and reading goes on, whereas
                    // an element of the wrong type stops it.
                    r.sharedMaterials.push_back(MaterialSlot(e.get<std::string>()));
                }
            },
            [](const Component& c, const FieldContext&) -> nlohmann::json {
                // Always an array with one entry per slot, so the number of slots survives a write
                // and a read. No slots are written as an empty array, which reads back the same as
                // null.
                nlohmann::json list = nlohmann::json::array();
                for (const auto& m : static_cast<const Renderer&>(c).sharedMaterials) {
                    if (!m || m->key().empty()) {
                        list.push_back(nullptr);
                    } else {
                        list.push_back(m->key());
                    }
                }
                return list;
            }};
}

// The fields that the renderer types share. T must derive from Renderer, both for the casts in the
// materials field and for As, which makes the inherited members look like T's own.
template <class T>
void RendererFields(ComponentTypeBuilder<T>& b) {
    b.Custom(MaterialsField(), CopyMaterials)
        .Field("sortingOrder", As<T>(&Renderer::sortingOrder))
        .Field("sortingLayerName", As<T>(&Renderer::sortingLayerName));
}

// A sprite field names a PNG; the sprite is the whole image.
ComponentField SpriteField() {
    return {"sprite",
            [](Component& c, const nlohmann::json& j, const FieldContext&) {
                auto& r = static_cast<SpriteRenderer&>(c);
                if (j.is_null()) {
                    // Null takes the sprite away, so content can clear one that was set before.
                    r.sprite.reset();
                    return;
                }
                if (!j.is_string()) throw std::runtime_error("expected an image key (text) or null, found " + j.dump());
                std::string error;
                auto texture = AssetStore::Load<Texture2D>(j.get<std::string>(), &error);
                // Unlike a material, an image that does not load is an error for the whole field.
                // It is thrown before the assignment, so the previous sprite stays in place.
                if (!texture) throw std::runtime_error(error);
                r.sprite = Sprite::Create(texture);
            },
            [](const Component& c, const FieldContext&) -> nlohmann::json {
                const auto& r = static_cast<const SpriteRenderer&>(c);
                // Only the texture's key is written. A sprite without a texture, or with one that
                // has no key, is stored as null and reads back as no sprite.
                if (!r.sprite || !r.sprite->texture() || r.sprite->texture()->key().empty()) return nullptr;
                return r.sprite->texture()->key();
            }};
}

}  // namespace

// The strings are what content refers to. A C++ member can be renamed freely, but a changed string
// no longer matches content written with the old one.
void RegisterRenderComponents() {
    RegisterComponent<Camera>("Camera")
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Custom(MaskField("cullingMask", &Camera::cullingMask))
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth);

    RegisterComponent<Light>("Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Custom(MaskField("cullingMask", &Light::cullingMask));

    // Content says "mesh" although the member is sharedMesh; the skinned renderer below uses the
    // same name for its own.
    RegisterComponent<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::sharedMesh);

    // The builder is kept in a variable because RendererFields takes it by non-const reference,
    // which a temporary cannot bind to.
    auto meshRenderer = RegisterComponent<MeshRenderer>("MeshRenderer");
    RendererFields(meshRenderer);

    auto skinned = RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    RendererFields(skinned);
    // These follow the shared renderer fields on the same builder, so the type ends up with both
    // sets.
    skinned.Field("mesh", &SkinnedMeshRenderer::sharedMesh)
        .Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone);

    auto sprite = RegisterComponent<SpriteRenderer>("SpriteRenderer");
    RendererFields(sprite);
    sprite.Custom(SpriteField())
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);

    // Only settings are registered. The state, cycle time and particle ages are not, so a system
    // read from content begins stopped, and OnEnable starts it when playOnAwake is set.
    RegisterComponent<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startSpeed", &ParticleSystem::startSpeed);
}

}  // namespace engine::detail
