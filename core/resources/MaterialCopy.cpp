/*
 * Copies through the material's copy constructor, so null must be caught before the dereference.
 */
#include "core/resources/MaterialCopy.h"

#include "engine/render/Material.h"

namespace Varnel {

std::shared_ptr<engine::Material> InstantiateMaterial(const std::shared_ptr<engine::Material>& material) {
    return material ? std::make_shared<engine::Material>(*material) : nullptr;
}

}  // namespace Varnel
