/*
 * Passes each late update on to the resource registry, if there is one.
 */
#include "scenes/LudraMatrixVSetter.h"

#include "app/resources/ResLoadBase.h"

namespace Brivo {

void LudraMatrixVSetter::LateUpdate() {
    if (Varnel::ResLoadBase* registry = Varnel::ResLoadBase::_instance.Get()) registry->LastLateUpdate();
}

}  // namespace Brivo
