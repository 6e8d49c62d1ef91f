/*
 * Builds a graphic's mesh on demand, checks rays against the filters at and above it, and fades a
 * tint over its color. Changes set dirty flags and mark the canvas drawing as changed; the
 * vertices are rebuilt at the next call of mesh. Layout requests go to LayoutRebuilder instead.
 * CrossFadeColor records a fade that Update advances step by step, and drawnColor combines color,
 * tint and group alpha.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
void MarkDrawChanged(const Graphic& g) {
    if (g.gameObject()) Canvas::MarkDrawChanged(*g.transform());
}
}  // namespace

void Graphic::setColor(glm::vec4 color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = gameObject() ? transform() : nullptr; t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

// Walks from the object towards the root and asks the filters on the way; one refusal is enough.
// The point is not tested against the graphic's own rect here.
bool Graphic::Raycast(glm::vec2 screenPoint, const CanvasCamera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    // Turning this off ends the walk after the current object, whose remaining filters are still
    // asked.
    bool continueTraversal = true;
    for (const Transform* t = transform(); t; t = continueTraversal ? t->parent() : nullptr) {
        for (const auto& c : t->gameObject()->components()) {
            if (c->isDestroying()) continue;
            // Filters above a canvas that sorts on its own do not reach into it.
            if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && canvas->overrideSorting())
                continueTraversal = false;
            auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
            if (!filter) continue;
            bool valid = true;
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
                // Once a group ignores its parents, further groups are skipped, but the walk goes
                // on, so filters of other kinds above still count.
                if (!group->enabled() || ignoreParentGroups) continue;
                if (group->ignoreParentGroups()) ignoreParentGroups = true;
                valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
            } else {
                valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
            }
            if (!valid) return false;
        }
    }
    return true;
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}


void Graphic::SetVerticesDirty() {
    verticesDirty_ = true;
    MarkDrawChanged(*this);
}

void Graphic::SetMaterialDirty() {
    materialDirty_ = true;
    MarkDrawChanged(*this);
}

void Graphic::SetLayoutDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

const VertexHelper& Graphic::mesh() {
    if (!verticesDirty_) return mesh_;
    // Cleared before the build, so a SetVerticesDirty made during it is kept for the next call.
    verticesDirty_ = false;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    if (gameObject()) {
        // Handles are gathered first because a modifier may add, remove or destroy components
        // while it runs; each is tested again before its call.
        std::vector<Ref<Component>> modifiers;
        for (const auto& c : gameObject()->components())
            if (dynamic_cast<IMeshModifier*>(c.get())) modifiers.emplace_back(c.get());
        for (auto& m : modifiers)
            if (Component* c = m.Get(); c && c->isActiveAndEnabled()) dynamic_cast<IMeshModifier*>(c)->ModifyMesh(mesh_);
    }
    return mesh_;
}

Rect Graphic::GetPixelAdjustedRect() const {
    const RectTransform* rt = gameObject() ? rectTransform() : nullptr;
    return rt ? rt->rect() : Rect{};
}

void Graphic::OnPopulateMesh(VertexHelper& mesh) {
    const Rect r = GetPixelAdjustedRect();
    const glm::u8vec4 c = UIVertex::ToColor32(color_);
    mesh.Clear();
    mesh.AddVert({r.xMin(), r.yMin(), 0.0f}, c, {0, 0, 0, 0});
    mesh.AddVert({r.xMin(), r.yMax(), 0.0f}, c, {0, 1, 0, 0});
    mesh.AddVert({r.xMax(), r.yMax(), 0.0f}, c, {1, 1, 0, 0});
    mesh.AddVert({r.xMax(), r.yMin(), 0.0f}, c, {1, 0, 0, 0});
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}

void Graphic::CrossFadeColor(glm::vec4 target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    glm::vec4 goal = target;
    // A channel left out keeps its present tint, whatever target holds for it.
    if (!useRGB) goal = glm::vec4(glm::vec3(tint_), target.w);
    if (!useAlpha) goal.w = tint_.w;
    // Already at the goal: a running fade is stopped so that it cannot carry the tint away.
    if (goal == tint_) {
        fade_.active = false;
        return;
    }
    // Applied at once, which also keeps a zero duration out of the division in Update.
    if (duration <= 0.0f) {
        tint_ = goal;
        fade_.active = false;
        MarkDrawChanged(*this);
        return;
    }
    // Starts from the tint reached so far, so replacing a running fade causes no jump.
    fade_ = Fade{true, tint_, goal, duration, 0.0f, ignoreTimeScale};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(glm::vec4(1.0f, 1.0f, 1.0f, alpha), duration, ignoreTimeScale, true, false);
}

float Graphic::inheritedAlpha() const { return CanvasGroup::GroupAlphaOf(gameObject()); }

glm::vec4 Graphic::drawnColor() const {
    // Groups touch alpha alone: color 0.8, tint 0.5 and group 0.5 give an alpha of 0.2.
    glm::vec4 c = color_ * tint_;
    c.w *= inheritedAlpha();
    return c;
}

void Graphic::Update() {
    if (!fade_.active) return;
    fade_.elapsed += fade_.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A tint alpha going from 1 to 0 in 0.5 seconds stands at 0.75 after 0.125 seconds; the clamp
    // stops a long frame from overshooting.
    const float t = std::clamp(fade_.elapsed / fade_.duration, 0.0f, 1.0f);
    tint_ = fade_.from + (fade_.to - fade_.from) * t;
    if (t >= 1.0f) fade_.active = false;
    MarkDrawChanged(*this);
}

void Graphic::OnEnable() { SetAllDirty(); }

void Graphic::OnDisable() {
    fade_.active = false;
    MarkDrawChanged(*this);
    // The parent's layout closes the gap; no rect is added to an object on its way out.
    if (auto* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    // A resize made during a rebuild does not ask for another layout, but the mesh still follows
    // the rect.
    if (!LayoutRebuilder::isRebuilding()) SetLayoutDirty();
}

}  // namespace engine
