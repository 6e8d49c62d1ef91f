/*
 * Records a subtree in two flat lists and puts it back from them. Capture counts, reserves, then
 * walks the tree depth first, so a parent's node comes before those of its children and a node's
 * components lie side by side in the component list. Restore first asks Intact whether everything
 * recorded still lives, then replays the nodes in that same order.
 */
#include "engine/scene/SubtreeSnapshot.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void SubtreeSnapshot::Clear() {
    nodes_.clear();
    components_.clear();
}

namespace {

// What a capture under `parent` holds: its objects and their components, the transform left out.
void CountChildren(const Transform& parent, SubtreeSnapshot::KeepOut keepOut, std::size_t& nodes, std::size_t& components) {
    // Skips by the same tests as CaptureChildren; if the two drift apart, the reserved sizes no
    // longer fit what is recorded.
    for (const Transform* t : parent.children()) {
        if (keepOut && keepOut(*t)) continue;
        ++nodes;
        for (const auto& c : t->gameObject()->components())
            if (c.get() != t && !c->isDestroying()) ++components;
        CountChildren(*t, keepOut, nodes, components);
    }
}

}  // namespace

void SubtreeSnapshot::Capture(Transform& root, KeepOut keepOut) {
    Clear();
    // Sized first: a tree captured once takes one block per list instead of growing into it.
    std::size_t nodes = 0;
    std::size_t components = 0;
    CountChildren(root, keepOut, nodes, components);
    nodes_.reserve(nodes);
    components_.reserve(components);
    CaptureChildren(root, keepOut);
}

void SubtreeSnapshot::CaptureChildren(const Transform& parent, KeepOut keepOut) {
    const auto& children = parent.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Transform* t = children[i];
        if (keepOut && keepOut(*t)) continue;
        SceneObject* o = t->gameObject();
        Node node;
        node.transform = t;
        node.parent = const_cast<Transform*>(&parent);
        // The index counts kept-out siblings too, as it is later compared with the place among all
        // children: with the first of three kept out, the other two record 1 and 2.
        node.siblingIndex = static_cast<std::uint32_t>(i);
        node.localPosition = t->localPosition();
        node.localRotation = t->localRotation();
        node.localScale = t->localScale();
        node.active = o->activeSelf();
        // If the first object has two components it gets start 0 and count 2, and the next object
        // starts at 2.
        node.firstComponent = static_cast<std::uint32_t>(components_.size());
        for (const auto& c : o->components()) {
            if (c.get() == t || c->isDestroying()) continue;
            components_.push_back({Ref<Component>(c.get()), c->enabled()});
        }
        node.componentCount = static_cast<std::uint32_t>(components_.size()) - node.firstComponent;
        nodes_.push_back(node);
        CaptureChildren(*t, keepOut);
    }
}

bool SubtreeSnapshot::Intact() const {
    for (const Node& n : nodes_) {
        const Transform* t = n.transform.Get();
        // The parent is tested as well, because Restore puts the object back under it. A snapshot
        // with no nodes passes.
        if (!t || !n.parent.Get() || t->isDestroying() || t->gameObject()->isDestroying()) return false;
    }
    for (const ComponentState& c : components_)
        if (!c.component.Get() || c.component->isDestroying()) return false;
    return true;
}

bool SubtreeSnapshot::Restore() {
    if (!Intact()) return false;
    // Parents first: every parent is back in place before its children are put under it.
    for (const Node& n : nodes_) {
        Transform* t = n.transform.Get();
        Transform* parent = n.parent.Get();
        // The parent comes first, since the sibling index and the local pose are relative to it.
        // Values that already match are not written, so an unchanged tree calls no setter.
        if (t->parent() != parent) t->SetParent(parent, false);
        if (t->GetSiblingIndex() != n.siblingIndex) t->SetSiblingIndex(n.siblingIndex);
        if (t->localPosition() != n.localPosition) t->setLocalPosition(n.localPosition);
        if (t->localRotation() != n.localRotation) t->setLocalRotation(n.localRotation);
        if (t->localScale() != n.localScale) t->setLocalScale(n.localScale);
        SceneObject* o = t->gameObject();
        if (o->activeSelf() != n.active) o->SetActive(n.active);
        for (std::uint32_t k = 0; k < n.componentCount; ++k) {
            const ComponentState& c = components_[n.firstComponent + k];
            Component* component = c.component.Get();
            if (component->enabled() != c.enabled) component->setEnabled(c.enabled);
        }
    }
    return true;
}

}  // namespace engine
