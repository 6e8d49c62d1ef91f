/*
 * Looks up shader values in one map per kind, all keyed by property id. The maps are independent:
 * setting a float leaves a vector under the same id in place.
 */
#include "engine/render/ShaderValues.h"

namespace engine {
namespace {
// Returns a copy, so the result stays good after the sheet changes.
template <class M>
auto FindIn(const M& map, int id) -> std::optional<typename M::mapped_type> {
    auto it = map.find(id);
    if (it == map.end()) return std::nullopt;
    return it->second;
}
}  // namespace

std::optional<float> ShaderValues::FindFloat(int id) const { return FindIn(floats_, id); }
std::optional<glm::vec4> ShaderValues::FindVector(int id) const { return FindIn(vectors_, id); }
std::optional<glm::mat4> ShaderValues::FindMatrix(int id) const { return FindIn(matrices_, id); }
std::optional<std::shared_ptr<Texture>> ShaderValues::FindTexture(int id) const { return FindIn(textures_, id); }

// Tests for presence, not content: a zero float or a null texture counts.
bool ShaderValues::Has(int id) const {
    return floats_.count(id) || vectors_.count(id) || matrices_.count(id) || textures_.count(id);
}

void ShaderValues::Clear() {
    floats_.clear();
    vectors_.clear();
    matrices_.clear();
    textures_.clear();
}

}  // namespace engine
