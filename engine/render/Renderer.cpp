#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
std::vector<Renderer*>& Enabled() {
    // Left alive at exit: components leave it from their destructors, also during shut-down.
    static auto* list = new std::vector<Renderer*>();
    return *list;
}
}  // namespace

Renderer::~Renderer() { std::erase(Enabled(), this); }

void Renderer::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) != list.end()) return;
    auto at = std::find_if(list.begin(), list.end(), [this](Renderer* r) { return r->creationOrder() > creationOrder(); });
    list.insert(at, this);
}

void Renderer::OnDisable() { std::erase(Enabled(), this); }

std::vector<Renderer*> Renderer::enabledRenderers() {
    std::vector<Renderer*> out;
    CollectEnabledRenderers(out);
    return out;
}

void Renderer::CollectEnabledRenderers(std::vector<Renderer*>& out) {
    out.clear();
    for (Renderer* r : Enabled())
        if (!r->isDestroying()) out.push_back(r);
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
}

std::shared_ptr<Material> Renderer::Instance(std::size_t slot) {
    std::shared_ptr<Material>& m = sharedMaterials[slot];
    if (!m) return nullptr;
    if (std::find(instances_.begin(), instances_.end(), m.get()) != instances_.end()) return m;
    auto copy = std::make_shared<Material>(*m);
    copy->setName(m->name() + " (Instance)");
    m = copy;
    instances_.push_back(copy.get());
    return copy;
}

std::shared_ptr<Material> Renderer::material() {
    if (sharedMaterials.empty()) return nullptr;
    return Instance(0);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(Instance(i));
    return out;
}

bool Renderer::isVisible() const { return drawnFrame_ >= Time::frameCount() - 1; }

}  // namespace engine
