#pragma once
// Base of the components that draw something with materials. Enabled renderers on active objects
// are what cameras cull (by layer and world bounds) and draw: opaque queues first, by queue and front
// to back; then transparent queues (from 2501) by sorting order, queue and back to front.
// sharedMaterials are the materials as authored, shared with every other user; material() and
// materials() replace them by private copies (named "<name> (Instance)") on first use, once.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Material;
class Mesh;
class Sprite;

// One thing a renderer asks a camera to draw. Valid for the current call only.
struct DrawItem {
    const Component* renderer = nullptr;
    Mesh* mesh = nullptr;            // mesh renderers (uploaded before the draw when changed)
    const Sprite* sprite = nullptr;  // sprite renderers
    int submesh = 0;
    const Material* material = nullptr;
    glm::mat4 localToWorld{1.0f};
    Color color{1.0f};
    int sortingOrder = 0;
};

class Renderer : public Component {
public:
    // Serialised.
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
    void setSharedMaterial(std::shared_ptr<Material> material);
    std::shared_ptr<Material> material();
    std::vector<std::shared_ptr<Material>> materials();

    // World-space bounds.
    virtual Bounds bounds() const = 0;
    // Drawn by some camera in the current or the last frame.
    bool isVisible() const;

    // What a camera draws of this renderer.
    virtual void AppendDraws(std::vector<DrawItem>& out) const = 0;

    // Enabled renderers on active objects, in creation order.
    static std::vector<Renderer*> enabledRenderers();
    // The same, into `out` (cleared first): the draw phase reuses its storage.
    static void CollectEnabledRenderers(std::vector<Renderer*>& out);

    void OnEnable() override;
    void OnDisable() override;
    ~Renderer() override;

private:
    friend class RenderModule;
    std::shared_ptr<Material> Instance(std::size_t slot);
    std::vector<const Material*> instances_;  // copies this renderer made
    std::int64_t drawnFrame_ = -2;
};

}  // namespace engine
