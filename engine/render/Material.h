#pragma once
// A shader with values of its own and keywords. Materials are shared by every renderer that names
// them; a renderer's material() makes it a private copy first. A value the material has not set
// comes from the shader's defaults, then from the global values (Shader::SetGlobal...), then zero.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Color.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderValues.h"

namespace engine {

class AssetLoader;
class Texture;

class Material : public Asset {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // An independent copy: shader, values, keywords, render queue and name.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    // Values and keywords stay; the render queue goes back to the new shader's.
    void setShader(std::shared_ptr<Shader> shader);

    void SetFloat(int id, float value) { values_.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetVector(int id, glm::vec4 value) { values_.SetVector(id, value); }
    void SetVector(std::string_view name, glm::vec4 value) { SetVector(Shader::PropertyToID(name), value); }
    glm::vec4 GetVector(int id) const;
    glm::vec4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    void SetColor(int id, Color value) { SetVector(id, value); }
    void SetColor(std::string_view name, Color value) { SetVector(name, value); }
    Color GetColor(int id) const { return GetVector(id); }
    Color GetColor(std::string_view name) const { return GetVector(name); }
    void SetMatrix(int id, const glm::mat4& value) { values_.SetMatrix(id, value); }
    void SetMatrix(std::string_view name, const glm::mat4& value) { SetMatrix(Shader::PropertyToID(name), value); }
    glm::mat4 GetMatrix(int id) const;
    glm::mat4 GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyToID(name)); }
    void SetTexture(int id, std::shared_ptr<Texture> value) { values_.SetTexture(id, std::move(value)); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
        SetTexture(Shader::PropertyToID(name), std::move(value));
    }
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    // Declared by the shader or set on the material.
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    // "_Color" and "_MainTex".
    Color color() const;
    void setColor(Color c);
    std::shared_ptr<Texture> mainTexture() const;
    void setMainTexture(std::shared_ptr<Texture> texture);

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
    // Sorted.
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }
    const std::set<std::string>& keywordSet() const { return keywords_; }
    void setShaderKeywords(const std::vector<std::string>& keywords);

    // -1 means the shader's queue; reading answers the queue in effect.
    int renderQueue() const;
    void setRenderQueue(int queue) { renderQueue_ = queue; }
    int rawRenderQueue() const { return renderQueue_; }

    int passCount() const { return shader_ ? shader_->passCount() : 0; }
    // Makes `pass` the current pass for immediate drawing (GL, Graphics::DrawMeshNow). False when
    // the material has no shader, the pass does not exist or the back end cannot use the shader.
    bool SetPass(int pass) const;

    // Takes the other material's values and keywords (not its shader or queue).
    void CopyPropertiesFromMaterial(const Material& other);
    const ShaderValues& values() const { return values_; }

    // ".mat" files: {"shader": "Sprites/Default" (a name) or "Shaders/X.shader" (a key),
    //   "renderQueue": -1, "values": {same form as a shader's "properties"}, "keywords": ["A"]}
    static std::shared_ptr<const AssetLoader> Loader();

private:
    std::shared_ptr<Shader> shader_;
    ShaderValues values_;
    std::set<std::string> keywords_;
    int renderQueue_ = -1;
};

}  // namespace engine
