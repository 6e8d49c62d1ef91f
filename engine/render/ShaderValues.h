#pragma once
// A sheet of shader values by property id: floats, 4-vectors (colours and vectors share one slot,
// as shaders see both as float4), matrices and textures. Used for shader defaults, material values
// and the global values.
#include <map>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

namespace engine {

class Texture;

class ShaderValues {
public:
    void SetFloat(int id, float value) { floats_[id] = value; }
    void SetVector(int id, glm::vec4 value) { vectors_[id] = value; }
    void SetMatrix(int id, const glm::mat4& value) { matrices_[id] = value; }
    void SetTexture(int id, std::shared_ptr<Texture> value) { textures_[id] = std::move(value); }

    std::optional<float> FindFloat(int id) const;
    std::optional<glm::vec4> FindVector(int id) const;
    std::optional<glm::mat4> FindMatrix(int id) const;
    // nullopt when never set; a set null texture answers an empty pointer.
    std::optional<std::shared_ptr<Texture>> FindTexture(int id) const;

    bool Has(int id) const;
    void Clear();

    const std::map<int, float>& floats() const { return floats_; }
    const std::map<int, glm::vec4>& vectors() const { return vectors_; }
    const std::map<int, glm::mat4>& matrices() const { return matrices_; }
    const std::map<int, std::shared_ptr<Texture>>& textures() const { return textures_; }

private:
    std::map<int, float> floats_;
    std::map<int, glm::vec4> vectors_;
    std::map<int, glm::mat4> matrices_;
    std::map<int, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
