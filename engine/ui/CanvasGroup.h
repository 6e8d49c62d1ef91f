#pragma once
// Alpha, interaction and ray settings for the UI below an object. Groups combine down the hierarchy
// (alpha multiplies, interactable and blocksRaycasts need every group to agree) up to a group that
// ignores its parents. A group that does not block rays lets them through to what lies below it.
#include "engine/scene/Component.h"
#include "engine/ui/CanvasRaycastFilter.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component, public ICanvasRaycastFilter {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool blocks);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool ignore);

    bool IsRaycastLocationValid(glm::vec2 screenPoint, const CanvasCamera* eventCamera) const override;

    // Product of the alphas of the enabled groups on `object` and above it.
    static float GroupAlphaOf(const SceneObject* object);
    // Whether every enabled group on `object` and above it allows interaction.
    static bool GroupsAllowInteraction(const SceneObject* object);

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    friend struct UITypes;
    // Tells the UI below that interaction or ray settings changed.
    void Changed();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
