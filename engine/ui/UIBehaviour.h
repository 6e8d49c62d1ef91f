#pragma once
// Base of the canvas UI's components: the notices the canvas model sends besides the lifecycle hooks.
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Component {
public:
    // Active in the hierarchy and enabled.
    bool IsActive() const { return isActiveAndEnabled(); }

    // The object's rect transform, added when the object has none yet (UI components need one).
    RectTransform* rectTransform() const;

    // The size of this object's rect changed (its own values or its parent's rect).
    virtual void OnRectTransformDimensionsChange() {}
    // A canvas group on this object or above it changed its interactable or ray settings.
    virtual void OnCanvasGroupChanged() {}

protected:
    // Stores `value`; true when it differed, so the caller marks what depends on it.
    template <class T>
    static bool SetProperty(T& member, const T& value) {
        if (member == value) return false;
        member = value;
        return true;
    }
};

}  // namespace engine
