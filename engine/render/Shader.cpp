/*
 * Holds the process-wide shader state behind two lazily built objects that are never destroyed.
 * Property ids sit in one with its own mutex, since worker threads ask for them; the shader
 * registry, global values, keywords and LOD sit in the other, which has no lock and belongs to the
 * main thread. The first use of that second state also creates the built-in shaders, so Find knows
 * them without any set-up call.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

namespace engine {
namespace {

struct PropertyIds {
    std::mutex mutex;
    std::unordered_map<std::string, int> byName;
    // The empty name fills index 0, so an id is also its index in this list: the first name added
    // finds size 1 and gets id 1.
    std::vector<std::string> names{""};  // ids start at 1
};
PropertyIds& Ids() {
    static PropertyIds* ids = new PropertyIds();  // used from workers: never destroyed
    return *ids;
}

struct ShaderState {
    // Weak, so being listed does not keep a loaded shader alive; the kept map below holds the
    // strong references.
    std::map<std::string, std::weak_ptr<Shader>, std::less<>> byName;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> kept;
    ShaderValues globals;
    std::set<std::string> keywords;
    int maximumLOD = INT_MAX;
};
// Takes the state as a parameter because S() is still initialising when this runs; calling S() or
// Register from here would re-enter that initialisation.
void AddBuiltin(ShaderState& s, const char* name, int passes, int queue, bool color, bool mainTex) {
    auto shader = std::make_shared<Shader>(name, passes, queue);
    if (color) shader->defaults().SetVector(Shader::PropertyToID("_Color"), glm::vec4(1.0f));
    // A null texture still counts as declared, so HasProperty answers true for it.
    if (mainTex) shader->defaults().SetTexture(Shader::PropertyToID("_MainTex"), nullptr);
    s.byName[name] = shader;
    s.kept[name] = shader;
}

ShaderState& S() {
    static ShaderState* s = [] {
        auto* st = new ShaderState();
        AddBuiltin(*st, "Sprites/Default", 1, RenderQueue::kTransparent, true, true);
        AddBuiltin(*st, "UI/Default", 1, RenderQueue::kTransparent, true, true);
        AddBuiltin(*st, "Unlit/Texture", 1, RenderQueue::kGeometry, false, true);
        AddBuiltin(*st, "Unlit/Color", 1, RenderQueue::kGeometry, true, false);
        AddBuiltin(*st, "Unlit/Transparent", 1, RenderQueue::kTransparent, false, true);
        AddBuiltin(*st, "Standard", 1, RenderQueue::kGeometry, true, true);
        AddBuiltin(*st, "Hidden/InternalErrorShader", 1, RenderQueue::kGeometry, false, false);
        return st;
    }();
    return *s;
}

}  // namespace

Shader::Shader(std::string name, int passCount, int renderQueue)
    : passCount_(std::max(0, passCount)), renderQueue_(renderQueue), mainTextureId_(PropertyToID("_MainTex")) {
    setName(std::move(name));
}

// The newest registration answers while it lives. If a loaded shader named "Standard" replaces the
// built-in one and its last holder lets go, the weak pointer no longer locks and the built-in
// answers again. A name in neither map gives nullptr.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    ShaderState& s = S();
    if (auto it = s.byName.find(name); it != s.byName.end())
        if (auto live = it->second.lock()) return live;
    // A loaded shader that took a kept one's name and is gone again: the kept one answers.
    auto kept = s.kept.find(name);
    return kept == s.kept.end() ? nullptr : kept->second;
}

void Shader::Register(const std::shared_ptr<Shader>& shader, bool keepAlive) {
    if (!shader) return;
    ShaderState& s = S();
    // Filed under the name it has now; a later rename does not move the entry.
    s.byName[shader->name()] = shader;
    if (keepAlive) s.kept[shader->name()] = shader;
}

int Shader::PropertyToID(std::string_view name) {
    PropertyIds& ids = Ids();
    // Held over both lookup and insertion, so two threads asking for the same new name get the
    // same id.
    std::lock_guard lock(ids.mutex);
    std::string key(name);
    if (auto it = ids.byName.find(key); it != ids.byName.end()) return it->second;
    const int id = static_cast<int>(ids.names.size());
    // The list copies the key before the map takes it by move; the other way round the list would
    // store a moved-from string.
    ids.names.push_back(key);
    ids.byName.emplace(std::move(key), id);
    return id;
}

// Returns a copy made under the lock, since another thread adding a name can reallocate the list.
std::string Shader::PropertyName(int id) {
    PropertyIds& ids = Ids();
    std::lock_guard lock(ids.mutex);
    if (id <= 0 || static_cast<std::size_t>(id) >= ids.names.size()) return {};
    return ids.names[static_cast<std::size_t>(id)];
}

void Shader::SetGlobalFloat(int id, float value) { S().globals.SetFloat(id, value); }
// The getters cannot tell an unset value from one set to the fallback; look in globals() when that
// matters.
float Shader::GetGlobalFloat(int id) { return S().globals.FindFloat(id).value_or(0.0f); }
void Shader::SetGlobalVector(int id, glm::vec4 value) { S().globals.SetVector(id, value); }
glm::vec4 Shader::GetGlobalVector(int id) { return S().globals.FindVector(id).value_or(glm::vec4(0.0f)); }
void Shader::SetGlobalMatrix(int id, const glm::mat4& value) { S().globals.SetMatrix(id, value); }
glm::mat4 Shader::GetGlobalMatrix(int id) { return S().globals.FindMatrix(id).value_or(glm::mat4(1.0f)); }
void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> value) { S().globals.SetTexture(id, std::move(value)); }
std::shared_ptr<Texture> Shader::GetGlobalTexture(int id) { return S().globals.FindTexture(id).value_or(nullptr); }
const ShaderValues& Shader::globals() { return S().globals; }

void Shader::EnableKeyword(const std::string& keyword) {
    if (!keyword.empty()) S().keywords.insert(keyword);
}
void Shader::DisableKeyword(const std::string& keyword) { S().keywords.erase(keyword); }
bool Shader::IsKeywordEnabled(const std::string& keyword) { return S().keywords.count(keyword) != 0; }
std::vector<std::string> Shader::enabledGlobalKeywords() { return {S().keywords.begin(), S().keywords.end()}; }
// A reference to the live set: it changes with later keyword calls, unlike the copy above.
const std::set<std::string>& Shader::enabledGlobalKeywordSet() { return S().keywords; }

int Shader::globalMaximumLOD() { return S().maximumLOD; }
void Shader::setGlobalMaximumLOD(int lod) { S().maximumLOD = lod; }

void Shader::ResetGlobals() {
    ShaderState& s = S();
    s.globals.Clear();
    s.keywords.clear();
    s.maximumLOD = INT_MAX;
}

}  // namespace engine
