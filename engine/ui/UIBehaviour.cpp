/*
 * Looks up the owning object's RectTransform anew on each call.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UIBehaviour::rectTransform() const { return RectTransform::Of(gameObject()); }

}  // namespace engine
