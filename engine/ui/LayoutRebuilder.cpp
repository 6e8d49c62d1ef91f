#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
struct RebuildState {
    std::vector<Ref<RectTransform>> pending;
    int rebuilding = 0;
    std::uint64_t rebuilt = 0;
};
RebuildState& S() {
    static RebuildState s;
    return s;
}

struct RebuildingScope {
    RebuildingScope() { ++S().rebuilding; }
    ~RebuildingScope() { --S().rebuilding; }
};

template <class I>
std::vector<Ref<Component>> ActiveOf(const SceneObject* o) {
    std::vector<Ref<Component>> out;
    for (const auto& c : o->components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) out.emplace_back(c.get());
    return out;
}

bool HasActiveLayoutGroup(const SceneObject* o) {
    for (const auto& c : o->components())
        if (dynamic_cast<ILayoutGroup*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

bool HasActiveController(const SceneObject* o) {
    for (const auto& c : o->components())
        if (dynamic_cast<ILayoutController*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

std::vector<RectTransform*> RectChildren(const RectTransform* rect) {
    std::vector<RectTransform*> out;
    for (Transform* child : rect->transform()->children())
        if (auto* r = child->gameObject()->GetComponent<RectTransform>()) out.push_back(r);
    return out;
}

// Sizes bottom-up: children first, since a parent's sizes are made of its children's. A subtree
// without elements is left alone; controllers below it are layout roots of their own.
void PerformLayoutCalculation(RectTransform* rect, const std::function<void(ILayoutElement&)>& action) {
    if (!rect) return;
    const auto elements = ActiveOf<ILayoutElement>(rect->gameObject());
    if (elements.empty() && !HasActiveLayoutGroup(rect->gameObject())) return;
    for (RectTransform* child : RectChildren(rect)) PerformLayoutCalculation(child, action);
    for (const auto& e : elements)
        if (Component* c = e.Get()) action(*dynamic_cast<ILayoutElement*>(c));
}

// Control top-down: children are laid out in the rect their parent gave them. Self controllers
// first, so a group sees the size its own fitter chose.
void PerformLayoutControl(RectTransform* rect, const std::function<void(ILayoutController&)>& action) {
    if (!rect) return;
    const auto controllers = ActiveOf<ILayoutController>(rect->gameObject());
    if (controllers.empty()) return;
    for (const auto& r : controllers)
        if (Component* c = r.Get(); c && dynamic_cast<ILayoutSelfController*>(c)) action(*dynamic_cast<ILayoutController*>(c));
    for (const auto& r : controllers)
        if (Component* c = r.Get(); c && !dynamic_cast<ILayoutSelfController*>(c)) action(*dynamic_cast<ILayoutController*>(c));
    for (RectTransform* child : RectChildren(rect)) PerformLayoutControl(child, action);
}

void Rebuild(RectTransform* root) {
    ++S().rebuilt;
    PerformLayoutCalculation(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    PerformLayoutControl(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    PerformLayoutCalculation(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    PerformLayoutControl(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

int Depth(const RectTransform* r) {
    int d = 0;
    for (const Transform* t = r->transform()->parent(); t; t = t->parent()) ++d;
    return d;
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot || !layoutRoot->gameObject()) return;
    RebuildingScope scope;
    Rebuild(layoutRoot);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject() || S().rebuilding > 0) return;
    RectTransform* root = rect;
    while (RectTransform* parent = root->parentRect()) {
        if (!HasActiveLayoutGroup(parent->gameObject())) break;
        root = parent;
    }
    if (root == rect && !HasActiveController(root->gameObject())) return;
    auto& pending = S().pending;
    if (std::find(pending.begin(), pending.end(), Ref<RectTransform>(root)) == pending.end()) pending.emplace_back(root);
}

void LayoutRebuilder::RebuildMarked() {
    auto& pending = S().pending;
    if (pending.empty()) return;
    std::vector<RectTransform*> roots;
    for (const auto& r : pending)
        if (RectTransform* rt = r.Get(); rt && rt->gameObject() && rt->gameObject()->activeInHierarchy())
            roots.push_back(rt);
    pending.clear();
    std::stable_sort(roots.begin(), roots.end(),
                     [](const RectTransform* a, const RectTransform* b) { return Depth(a) < Depth(b); });
    RebuildingScope scope;
    std::vector<Ref<RectTransform>> refs(roots.begin(), roots.end());
    for (const auto& r : refs)
        if (RectTransform* rt = r.Get()) Rebuild(rt);
}

bool LayoutRebuilder::isRebuilding() { return S().rebuilding > 0; }

std::size_t LayoutRebuilder::pendingCount() { return S().pending.size(); }

std::uint64_t LayoutRebuilder::rebuildCount() { return S().rebuilt; }

}  // namespace engine
