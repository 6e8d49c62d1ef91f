#pragma once
// Renderers that change their material work on a copy, so that the shared one stays as authored.
#include <memory>

namespace engine {
class Material;
}

namespace Varnel {

// A copy of the material; null for null.
std::shared_ptr<engine::Material> InstantiateMaterial(const std::shared_ptr<engine::Material>& material);

}  // namespace Varnel
