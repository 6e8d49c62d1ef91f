/*
 * Layers a material's own values over a shader it may share with other materials. Writes touch
 * only the material's layer, and each getter returns from the first layer that holds the id. The
 * colour and main texture are ordinary properties reached through the same path, and SetPass hands
 * the whole material to the back end once the shader and pass are checked.
 */
#include "engine/render/Material.h"

#include "engine/render/RenderModule.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {
int ColorId() {
    // Looked up on first use and then kept; a namespace-scope constant could run before statics in
    // other source files are ready.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}
int MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}
}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    if (shader_) setName(shader_->name());
}

// The base is built afresh instead of copied, so only the name is carried over by hand; the shader
// itself stays shared.
Material::Material(const Material& other)
    : Asset(), shader_(other.shader_), values_(other.values_), keywords_(other.keywords_), renderQueue_(other.renderQueue_) {
    setName(other.name());
}

void Material::setShader(std::shared_ptr<Shader> shader) {
    shader_ = std::move(shader);
    renderQueue_ = -1;
}

float Material::GetFloat(int id) const {
    // The test is whether a value was found, not what it is, so a stored 0 still hides the
    // shader's default.
    if (auto v = values_.FindFloat(id)) return *v;
    if (shader_)
        if (auto v = shader_->defaults().FindFloat(id)) return *v;
    return Shader::GetGlobalFloat(id);
}

glm::vec4 Material::GetVector(int id) const {
    if (auto v = values_.FindVector(id)) return *v;
    if (shader_)
        if (auto v = shader_->defaults().FindVector(id)) return *v;
    return Shader::GetGlobalVector(id);
}

glm::mat4 Material::GetMatrix(int id) const {
    if (auto v = values_.FindMatrix(id)) return *v;
    if (shader_)
        if (auto v = shader_->defaults().FindMatrix(id)) return *v;
    return Shader::GetGlobalMatrix(id);
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    if (auto v = values_.FindTexture(id)) return *v;
    if (shader_)
        if (auto v = shader_->defaults().FindTexture(id)) return *v;
    return Shader::GetGlobalTexture(id);
}

// Global values do not count, so this can be false for an id whose getter still answers a global
// value.
bool Material::HasProperty(int id) const { return values_.Has(id) || (shader_ && shader_->HasProperty(id)); }

Color Material::color() const { return GetColor(ColorId()); }
void Material::setColor(Color c) { SetColor(ColorId(), c); }
// The shader decides which property is its main texture. After setShader, a texture set earlier is
// found here only if both shaders use the same id.
std::shared_ptr<Texture> Material::mainTexture() const { return GetTexture(shader_ ? shader_->mainTextureId() : MainTexId()); }
void Material::setMainTexture(std::shared_ptr<Texture> texture) {
    SetTexture(shader_ ? shader_->mainTextureId() : MainTexId(), std::move(texture));
}

void Material::EnableKeyword(const std::string& keyword) {
    if (!keyword.empty()) keywords_.insert(keyword);
}
void Material::DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
void Material::setShaderKeywords(const std::vector<std::string>& keywords) {
    keywords_.clear();
    for (const auto& k : keywords) EnableKeyword(k);
}

int Material::renderQueue() const {
    // Any negative number defers to the shader, while 0 is a queue of its own.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ ? shader_->renderQueue() : RenderQueue::kGeometry;
}

bool Material::SetPass(int pass) const {
    // The null test comes first because the later ones go through the shader; with 2 passes, only
    // 0 and 1 are accepted.
    if (!shader_ || pass < 0 || pass >= shader_->passCount() || !shader_->isSupported()) return false;
    return RenderModule::backend().SetPass(*this, pass);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // Replaces the values whole instead of merging, so those set only on this material are lost.
    values_ = other.values_;
    keywords_ = other.keywords_;
}

}  // namespace engine
