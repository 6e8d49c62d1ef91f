/*
 * Helps with scene objects: destroying and deactivating children, finding them by tag, naming them
 * by path, toggling colliders, raycasting the UI, placing notification badges and sizing scrolled
 * grids. The child removers share one route: ChildrenInRange copies the pointers, then
 * DetachAndDestroy unparents and destroys them. Most functions accept null and then do nothing or
 * return null. GraphicsRaycast leaves its hits in a static list, so callers read them there after
 * the call.
 */
#include <typeinfo>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Varnel {

// Shared by all callers of GraphicsRaycast, which returns nothing itself. Read or copy the hits
// before another call uses the list.
std::vector<engine::RaycastResult> Tools::GraphicsRaycast_list;

namespace {
// Ends the walk in getFullPath even if a parent chain were to loop back on itself.
constexpr int kMaxPathDepth = 1000;

// Children from the last to the first, taken before any of them moves.
std::vector<engine::Transform*> ChildrenInRange(engine::Transform* parent, std::size_t from, std::size_t to) {
    std::vector<engine::Transform*> out;
    // The index is compared before it is decremented, so the unsigned counter ends cleanly at from
    // = 0. A range from 2 to 5 yields children 4, 3, 2.
    for (std::size_t i = to; i-- > from;) out.push_back(parent->GetChild(i));
    return out;
}

void DetachAndDestroy(const std::vector<engine::Transform*>& children, bool immediate) {
    for (engine::Transform* child : children) {
        engine::Ref<engine::Transform> ref(child);
        if (!ref) continue;
        // Unparenting first takes the child out of the parent's list, so childCount no longer
        // includes it even if the object itself is destroyed later.
        child->SetParent(nullptr, true);
        if (immediate)
            engine::SceneObject::DestroyImmediate(child->gameObject());
        else
            Tools::Destroy(child->gameObject());
    }
}

// Searches depth first and tests a node only after its children. If a node and its grandchild both
// carry the tag, the grandchild is returned; the starting node is the last candidate.
engine::Transform* FindTagged(engine::Transform* parent, std::string_view tag) {
    for (engine::Transform* child : parent->children())
        if (engine::Transform* found = FindTagged(child, tag)) return found;
    return parent->gameObject()->CompareTag(tag) ? parent : nullptr;
}

engine::GridLayoutGroup* GridOf(engine::RectTransform* rect) {
    return rect ? rect->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
}

void ResetScroll(engine::RectTransform* scrollRectRect) {
    if (!scrollRectRect) return;
    if (auto* scroll = scrollRectRect->gameObject()->GetComponent<engine::ScrollRect>())
        scroll->setHorizontalNormalizedPosition(0.0f);
}
}  // namespace

void Tools::Destroy(engine::Object* obj) {
    if (!obj) return;
    // typeid compares the exact dynamic type, so classes derived from Transform do not enter this
    // branch. A plain Transform is reported with its path, and the scene object that holds it is
    // destroyed in its place.
    if (typeid(*obj) == typeid(engine::Transform)) {
        auto* transform = static_cast<engine::Transform*>(obj);
        Log::WriteError("Trying to destroy transform " + getFullPath(transform));
        engine::SceneObject::Destroy(transform->gameObject());
        return;
    }
    // Assets and other plain objects are owned by their stores: destroying one here would free it
    // under its owner's feet.
    if (!dynamic_cast<engine::SceneObject*>(obj) && !dynamic_cast<engine::Component*>(obj)) {
        Log::WriteError("Destroy called for " + obj->name() + ", which is no scene object or component");
        return;
    }
    engine::SceneObject::Destroy(obj);
}

std::string Tools::getFullPath(const engine::Transform* tr) {
    if (!tr) return "null";
    std::string path = "/" + tr->gameObject()->name();
    int depth = 0;
    // Ancestors are put in front one by one: Icon under Panel under Root grows from /Icon to
    // /Panel/Icon to /Root/Panel/Icon.
    for (const engine::Transform* p = tr->parent(); p && depth < kMaxPathDepth; p = p->parent(), ++depth)
        path = "/" + p->gameObject()->name() + path;
    return path;
}

std::string Tools::getFullPath(const engine::SceneObject* go) { return go ? getFullPath(go->transform()) : "null"; }

void Tools::deactivateChildren(engine::SceneObject* go) {
    if (go) deactivateChildren(go->transform());
}

void Tools::deactivateChildren(engine::Transform* parent) {
    if (!parent) return;
    for (engine::Transform* child : ChildrenInRange(parent, 0, parent->childCount())) child->gameObject()->SetActive(false);
}

void Tools::destroyChildren(engine::Transform* parent) {
    if (!parent) return;
    DetachAndDestroy(ChildrenInRange(parent, 0, parent->childCount()), false);
}

void Tools::destroyChildrenExceptAmountFromStart(engine::Transform* parent, std::int32_t amount) {
    if (!parent) return;
    // A negative amount counts as 0 and removes all children. The clamp must come before the cast,
    // which would turn -1 into a huge unsigned number and keep everything.
    const std::size_t keep = static_cast<std::size_t>(std::max(amount, 0));
    if (keep >= parent->childCount()) return;
    // With 5 children and amount 2, indexes 4, 3 and 2 go and the first two stay.
    DetachAndDestroy(ChildrenInRange(parent, keep, parent->childCount()), false);
}

void Tools::destroyChildrenExceptAmountFromEnd(engine::Transform* parent, std::int32_t amount) {
    if (!parent) return;
    const std::size_t keep = static_cast<std::size_t>(std::max(amount, 0));
    // Besides saving work, this return keeps the unsigned subtraction below from wrapping when
    // amount exceeds the number of children.
    if (keep >= parent->childCount()) return;
    // With 5 children and amount 2, indexes 2, 1 and 0 go and the last two stay.
    DetachAndDestroy(ChildrenInRange(parent, 0, parent->childCount() - keep), false);
}

void Tools::destroyChildrenImmediate(engine::Transform* parent) {
    if (!parent) return;
    DetachAndDestroy(ChildrenInRange(parent, 0, parent->childCount()), true);
}

engine::Transform* Tools::findChildWithTag(engine::Transform* parent, std::string_view tag) {
    return parent ? FindTagged(parent, tag) : nullptr;
}

// Returns how many entries had a collider, whether or not its state changed. Null entries are
// skipped, and one collider per object is set.
std::int32_t Tools::setCollidersEnabled(std::span<engine::Transform* const> arr, bool enabled) {
    std::int32_t count = 0;
    for (engine::Transform* t : arr) {
        if (!t) continue;
        if (auto* collider = t->gameObject()->GetComponent<engine::Collider>()) {
            collider->setEnabled(enabled);
            ++count;
        }
    }
    return count;
}

void Tools::GraphicsRaycast(const engine::Camera*, glm::vec2 inputPos) {
    // Reserves room just once, while the list has no storage yet. Without a current event system
    // the function returns before the list is handed on.
    if (GraphicsRaycast_list.capacity() == 0) GraphicsRaycast_list.reserve(4);
    engine::EventSystem* eventSystem = engine::EventSystem::current();
    if (!eventSystem) return;
    engine::PointerEventData pointer(eventSystem);
    pointer.button = engine::InputButton::Left;
    pointer.position = inputPos;
    eventSystem->RaycastAll(pointer, GraphicsRaycast_list);
}

// Returns null after logging if the template cannot be loaded or instantiated. A null sprite keeps
// the template's own image, and a null parent leaves the badge where it was created.
engine::SceneObject* Tools::addNotificationObject(const std::string& templatePath, engine::RectTransform* parent,
                                                  std::int32_t anchor, const engine::SpriteInfo* sprite, glm::vec3 size) {
    std::string error;
    const auto badge = engine::AssetStore::LoadBuiltin<engine::TemplateAsset>(templatePath, &error);
    if (!badge) {
        Log::WriteError("Notification prefab load failed " + templatePath);
        return nullptr;
    }
    engine::SceneObject* instance = badge->Instantiate();
    if (!instance) {
        Log::WriteError("Notification prefab load failed " + templatePath);
        return nullptr;
    }
    if (sprite)
        if (auto* image = instance->GetComponent<engine::Image>()) image->setSprite(*sprite);
    engine::RectTransform* rect = engine::RectTransform::Of(instance);
    if (parent) rect->transform()->SetParent(parent->transform(), false);
    const glm::vec2 parentSize = parent ? parent->rect().size() : glm::vec2(0.0f);
    const float column = static_cast<float>(anchor % 3);
    const float row = static_cast<float>(anchor / 3);
    // anchor numbers a 3 by 3 grid row by row from the top left, 0 to 8. In a 200 by 100 parent
    // with a 20 by 20 badge, anchor 0 gives (-90, 40), 4 gives (0, 0) and 5 gives (90, 0), which
    // keeps the badge inside the edges when its anchors and pivot are centred.
    rect->setAnchoredPosition({(column - 1.0f) / 2.0f * (parentSize.x - size.x), (1.0f - row) / 2.0f * (parentSize.y - size.y)});
    return instance;
}

void Tools::setScrollRectSizeHorizontal(engine::RectTransform* gridGroupRect, engine::RectTransform* scrollRectRect,
                                        std::int32_t itemCount) {
    engine::GridLayoutGroup* grid = GridOf(gridGroupRect);
    if (!grid) return;
    // Each item brings one spacing, but gaps lie only between items, so one is taken off at the
    // end. Three cells of 100 with spacing 10 and padding 5 on both sides need 110 * 3 + 10 - 10 =
    // 330.
    const float width = (grid->cellSize().x + grid->spacing().x) * static_cast<float>(itemCount) +
                        static_cast<float>(grid->padding().left + grid->padding().right) - grid->spacing().x;
    gridGroupRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    ResetScroll(scrollRectRect);
}

void Tools::setScrollRectSizeVertical(engine::RectTransform* gridGroupRect, engine::RectTransform* scrollRectRect,
                                      std::int32_t itemCount) {
    engine::GridLayoutGroup* grid = GridOf(gridGroupRect);
    if (!grid) return;
    // Here itemCount stands for rows: each item adds a full cell height, so a grid with several
    // columns needs its row count passed in.
    const float height = (grid->cellSize().y + grid->spacing().y) * static_cast<float>(itemCount) +
                         static_cast<float>(grid->padding().top + grid->padding().bottom) - grid->spacing().y;
    gridGroupRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    ResetScroll(scrollRectRect);
}

void Tools::setScrollRectPositionAndSize(engine::RectTransform* itemsHolder, engine::RectTransform* scrollRect,
                                         std::int32_t posIndex, std::int32_t maxCount) {
    // Positions run from 0 to maxCount, which makes maxCount + 1 items. Sizing has to come first,
    // because it resets the scroll position set below.
    setScrollRectSizeHorizontal(itemsHolder, scrollRect, maxCount + 1);
    // With maxCount 0 there is a single item, and the division below would be by zero.
    if (!scrollRect || maxCount == 0) return;
    if (auto* scroll = scrollRect->gameObject()->GetComponent<engine::ScrollRect>())
        scroll->setHorizontalNormalizedPosition(static_cast<float>(posIndex) / static_cast<float>(maxCount));
}

void Tools::RandomizeGridLayoutOrder(engine::Transform* layout) {
    if (!layout) return;
    // Moving siblings leaves childCount unchanged, so the loop makes exactly that many moves, each
    // to the front or the back by an even draw.
    for (std::size_t i = 0; i < layout->childCount(); ++i) {
        engine::Transform* child = layout->GetChild(i);
        if (engine::Random::Range(0, 2) == 1)
            child->SetAsLastSibling();
        else
            child->SetAsFirstSibling();
    }
}

}  // namespace Varnel
