/*
 * Keeps the list of enabled renderers that cameras walk, and makes private material copies on
 * demand. OnEnable and OnDisable add and remove the renderer, and the destructor removes it again
 * in case it was never disabled. The list holds plain pointers and owns nothing, so that last
 * removal is what keeps dead renderers out of it.
 */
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

// The enabled list is kept in creation order: a renderer's place is found by halving, which a block
// of hundreds switching on or off among thousands needs, instead of a walk of the whole list.
std::vector<Renderer*>::iterator FirstOfOrder(std::vector<Renderer*>& list, std::uint64_t order) {
    return std::lower_bound(list.begin(), list.end(), order,
                            [](const Renderer* r, std::uint64_t o) { return r->creationOrder() < o; });
}

// Walks the run of equal orders and compares pointers, so only this renderer is taken out. Does
// nothing when it is not in the list, so repeated calls are harmless.
void Leave(std::vector<Renderer*>& list, const Renderer* r) {
    const std::uint64_t order = r->creationOrder();
    for (auto at = FirstOfOrder(list, order); at != list.end() && (*at)->creationOrder() == order; ++at)
        if (*at == r) {
            list.erase(at);
            return;
        }
}
}  // namespace

Renderer::~Renderer() { Leave(Enabled(), this); }

void Renderer::OnEnable() {
    auto& list = Enabled();
    const std::uint64_t order = creationOrder();
    auto at = FirstOfOrder(list, order);
    for (; at != list.end() && (*at)->creationOrder() == order; ++at)
        if (*at == this) return;
    // The place found is the end of the equal run, so inserting here keeps the list sorted, which
    // the halving search depends on.
    list.insert(at, this);
}

void Renderer::OnDisable() { Leave(Enabled(), this); }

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

// The copy replaces the slot's entry, and its address is remembered so that the next call returns
// it unchanged. Two slots sharing one material end up with two separate copies.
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
    // Empty slots give null entries, so an index here matches the one in sharedMaterials.
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(Instance(i));
    return out;
}

// In frame 10 a renderer last drawn in frame 9 is visible, one from frame 8 is not. The start
// value -2 keeps a never drawn one invisible even in frame 0.
bool Renderer::isVisible() const { return drawnFrame_ >= Time::frameCount() - 1; }

}  // namespace engine
