/*
 * The killed flag makes OnDestroy skip Deactivate when SetDeactive has already run it, and
 * SetActive clears the flag for another use.
 */
#include "core/objects/ObjectGlobalInfoBase.h"

namespace Varnel {

void ObjectGlobalInfoBase::Awake() { myTransform = transform(); }

void ObjectGlobalInfoBase::SetActive() {
    killed = false;
    Activate();
}

void ObjectGlobalInfoBase::SetDeactive() {
    killed = true;
    Deactivate();
}

void ObjectGlobalInfoBase::OnDestroy() {
    if (killed) return;
    killed = true;
    Deactivate();
}

}  // namespace Varnel
