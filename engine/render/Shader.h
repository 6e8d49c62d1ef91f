#pragma once
// Shaders as the engine sees them: a name, a number of passes, a render queue and the declared
// properties with their defaults. The pixels they make are the back end's business.
// Also the shader-wide state: property ids (one int per property name, stable for the process, any
// thread), the global values and the global keywords every material sees.
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Color.h"
#include "engine/render/ShaderValues.h"

namespace engine {

class AssetLoader;
class Texture;

// Render queues: lower draws first; from kTransparentQueue on, back to front.
namespace RenderQueue {
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kAlphaTest = 2450;
inline constexpr int kTransparent = 3000;
inline constexpr int kFirstTransparent = 2501;
inline constexpr int kOverlay = 4000;
}  // namespace RenderQueue

class Shader : public Asset {
public:
    Shader(std::string name, int passCount = 1, int renderQueue = RenderQueue::kGeometry);

    int passCount() const { return passCount_; }
    int renderQueue() const { return renderQueue_; }
    bool isSupported() const { return supported_; }
    void setSupported(bool supported) { supported_ = supported; }
    int maximumLOD() const { return maximumLOD_; }
    void setMaximumLOD(int lod) { maximumLOD_ = lod; }

    // Declared properties and their defaults; a material answers these for values it has not set.
    ShaderValues& defaults() { return defaults_; }
    const ShaderValues& defaults() const { return defaults_; }
    bool HasProperty(int id) const { return defaults_.Has(id); }
    // The texture property drawn as the material's picture (a material's mainTexture); "_MainTex"
    // unless the shader names another.
    int mainTextureId() const { return mainTextureId_; }
    void setMainTextureProperty(std::string_view name) { mainTextureId_ = PropertyToID(name); }

    // Shaders known by name: the built-in ones and every live shader loaded or registered.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Makes Find answer this shader for its name (a later one of the same name wins). With
    // `keepAlive` the registry holds it (built-ins); otherwise it is known while someone holds it.
    static void Register(const std::shared_ptr<Shader>& shader, bool keepAlive = false);

    static int PropertyToID(std::string_view name);
    // The name behind an id; empty for ids PropertyToID never gave.
    static std::string PropertyName(int id);

    // Global values, seen by every material that does not set the property itself.
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static float GetGlobalFloat(int id);
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static void SetGlobalVector(int id, glm::vec4 value);
    static void SetGlobalVector(std::string_view name, glm::vec4 value) { SetGlobalVector(PropertyToID(name), value); }
    static glm::vec4 GetGlobalVector(int id);
    static glm::vec4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
    static void SetGlobalColor(int id, Color value) { SetGlobalVector(id, value); }
    static void SetGlobalColor(std::string_view name, Color value) { SetGlobalVector(name, value); }
    static Color GetGlobalColor(int id) { return GetGlobalVector(id); }
    static Color GetGlobalColor(std::string_view name) { return GetGlobalVector(name); }
    static void SetGlobalMatrix(int id, const glm::mat4& value);
    static void SetGlobalMatrix(std::string_view name, const glm::mat4& value) { SetGlobalMatrix(PropertyToID(name), value); }
    static glm::mat4 GetGlobalMatrix(int id);  // identity when unset
    static glm::mat4 GetGlobalMatrix(std::string_view name) { return GetGlobalMatrix(PropertyToID(name)); }
    static void SetGlobalTexture(int id, std::shared_ptr<Texture> value);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value) {
        SetGlobalTexture(PropertyToID(name), std::move(value));
    }
    static std::shared_ptr<Texture> GetGlobalTexture(int id);
    static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyToID(name)); }
    static const ShaderValues& globals();

    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);
    // Sorted.
    static std::vector<std::string> enabledGlobalKeywords();
    static const std::set<std::string>& enabledGlobalKeywordSet();

    static int globalMaximumLOD();
    static void setGlobalMaximumLOD(int lod);

    // Global values, keywords and LOD back to the start state; property ids and shaders stay.
    static void ResetGlobals();

    // ".shader" files: {"name": "Brivo/Character", "passes": 1, "renderQueue": 2000,
    //   "properties": {"_Color": [1, 1, 1, 1], "_Cutoff": 0.5, "_MainTex": "Textures/White.png" or null,
    //                  "_Offsets": [16 numbers, a matrix by columns]},
    //   "mainTexture": "_PortalThemeTex" (optional: the property drawn as the picture)}
    static std::shared_ptr<const AssetLoader> Loader();

private:
    int passCount_;
    int renderQueue_;
    bool supported_ = true;
    int maximumLOD_ = INT_MAX;
    int mainTextureId_;
    ShaderValues defaults_;
};

}  // namespace engine
