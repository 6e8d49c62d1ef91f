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
    // Kept from rebuild to rebuild, so a layout rebuilt again allocates nothing. The walks share
    // one stack each: every call appends its own entries, reads them by index (deeper calls append
    // after them) and takes them off again before it returns.
    std::vector<Ref<Component>> components;
    std::vector<RectTransform*> children;
    std::vector<RectTransform*> roots;
    std::vector<Ref<RectTransform>> rootRefs;
};
RebuildState& S() {
    static RebuildState s;
    return s;
}

struct RebuildingScope {
    RebuildingScope() { ++S().rebuilding; }
    ~RebuildingScope() { --S().rebuilding; }
};

// Appends the object's active components of the kind to the shared stack; answers where they begin.
template <class I>
std::size_t PushActiveOf(const SceneObject* o) {
    auto& out = S().components;
    const std::size_t begin = out.size();
    for (const auto& c : o->components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) out.emplace_back(c.get());
    return begin;
}

template <class T>
void PopTo(std::vector<T>& stack, std::size_t begin) {
    stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(begin), stack.end());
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

std::size_t PushRectChildren(const RectTransform* rect) {
    auto& out = S().children;
    const std::size_t begin = out.size();
    for (Transform* child : rect->transform()->children())
        if (auto* r = child->gameObject()->GetComponent<RectTransform>()) out.push_back(r);
    return begin;
}

// Sizes bottom-up: children first, since a parent's sizes are made of its children's. A subtree
// without elements is left alone; controllers below it are layout roots of their own.
void PerformLayoutCalculation(RectTransform* rect, const std::function<void(ILayoutElement&)>& action) {
    if (!rect) return;
    RebuildState& s = S();
    const std::size_t elements = PushActiveOf<ILayoutElement>(rect->gameObject());
    const std::size_t elementsEnd = s.components.size();
    if (elements == elementsEnd && !HasActiveLayoutGroup(rect->gameObject())) return;
    const std::size_t children = PushRectChildren(rect);
    const std::size_t childrenEnd = s.children.size();
    for (std::size_t i = children; i < childrenEnd; ++i) PerformLayoutCalculation(s.children[i], action);
    PopTo(s.children, children);
    for (std::size_t i = elements; i < elementsEnd; ++i)
        if (Component* c = s.components[i].Get()) action(*dynamic_cast<ILayoutElement*>(c));
    PopTo(s.components, elements);
}

// Control top-down: children are laid out in the rect their parent gave them. Self controllers
// first, so a group sees the size its own fitter chose.
void PerformLayoutControl(RectTransform* rect, const std::function<void(ILayoutController&)>& action) {
    if (!rect) return;
    RebuildState& s = S();
    const std::size_t controllers = PushActiveOf<ILayoutController>(rect->gameObject());
    const std::size_t controllersEnd = s.components.size();
    if (controllers == controllersEnd) return;
    for (std::size_t i = controllers; i < controllersEnd; ++i)
        if (Component* c = s.components[i].Get(); c && dynamic_cast<ILayoutSelfController*>(c))
            action(*dynamic_cast<ILayoutController*>(c));
    for (std::size_t i = controllers; i < controllersEnd; ++i)
        if (Component* c = s.components[i].Get(); c && !dynamic_cast<ILayoutSelfController*>(c))
            action(*dynamic_cast<ILayoutController*>(c));
    PopTo(s.components, controllers);
    const std::size_t children = PushRectChildren(rect);
    const std::size_t childrenEnd = s.children.size();
    for (std::size_t i = children; i < childrenEnd; ++i) PerformLayoutControl(s.children[i], action);
    PopTo(s.children, children);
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
    // Taken out of the state while in use: a rebuild that marks and rebuilds again starts its own.
    std::vector<RectTransform*> roots;
    roots.swap(S().roots);
    roots.clear();
    for (const auto& r : pending)
        if (RectTransform* rt = r.Get(); rt && rt->gameObject() && rt->gameObject()->activeInHierarchy())
            roots.push_back(rt);
    pending.clear();
    // Shallowest first, marking order among equals; in place (a stable sort would take a buffer).
    for (std::size_t i = 1; i < roots.size(); ++i) {
        RectTransform* r = roots[i];
        const int depth = Depth(r);
        std::size_t j = i;
        for (; j > 0 && Depth(roots[j - 1]) > depth; --j) roots[j] = roots[j - 1];
        roots[j] = r;
    }
    RebuildingScope scope;
    std::vector<Ref<RectTransform>> refs;
    refs.swap(S().rootRefs);
    refs.assign(roots.begin(), roots.end());
    for (const auto& r : refs)
        if (RectTransform* rt = r.Get()) Rebuild(rt);
    roots.clear();
    refs.clear();
    S().roots.swap(roots);
    S().rootRefs.swap(refs);
}

bool LayoutRebuilder::isRebuilding() { return S().rebuilding > 0; }

std::size_t LayoutRebuilder::pendingCount() { return S().pending.size(); }

std::uint64_t LayoutRebuilder::rebuildCount() { return S().rebuilt; }

}  // namespace engine
