// Content loaders of the render module: shaders, materials and meshes as JSON, meshes as OBJ,
// images through Texture2D. Files are read and checked on the reading thread; shaders, textures named inside
// them and materials are made on the main thread.
#include <any>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ObjMeshReader.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/TemplateFormat.h"

namespace engine {
namespace {

using nlohmann::json;

// Makes a misspelled member an error instead of a silently ignored setting: "renderqueue" in a
// shader is refused because the comparison is exact. It looks at names only; each Decode checks
// the types of the values itself.
void CheckMembers(const json& j, std::initializer_list<const char*> allowed, const std::string& what) {
    if (!j.is_object()) throw std::runtime_error(what + " must be a JSON object, found " + j.type_name());
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) throw std::runtime_error(what + ": unknown member \"" + it.key() + "\"");
    }
}

// One authored shader value.
struct ValueDesc {
    // Tells which one of f, v, m and textureKey carries the value; the other three keep their
    // defaults.
    enum class Kind { Float, Vector, Matrix, Texture };
    std::string name;
    Kind kind = Kind::Float;
    float f = 0.0f;
    glm::vec4 v{0.0f};
    glm::mat4 m{1.0f};
    std::string textureKey;  // empty: none
};

// Works out each value's kind from its JSON shape, as the files carry no type tags: 0.5 is a
// float, four numbers a vector, sixteen a matrix, and a text or null a texture. An array of three
// numbers matches nothing and is an error. It touches no asset, so Decode can call it on the
// reading thread.
std::vector<ValueDesc> ReadValues(const json& j, const std::string& what) {
    if (!j.is_object()) throw std::runtime_error(what + " must be an object of property values");
    std::vector<ValueDesc> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ValueDesc d;
        d.name = it.key();
        const json& v = it.value();
        try {
            if (v.is_number()) {
                d.f = v.get<float>();
            } else if (v.is_array() && v.size() == 4) {
                d.kind = ValueDesc::Kind::Vector;
                detail::ReadFloats(v, glm::value_ptr(d.v), 4);
            } else if (v.is_array() && v.size() == 16) {
                d.kind = ValueDesc::Kind::Matrix;
                // The destination is glm's own storage, which runs column by column, so floats 12
                // to 14 there are the x, y and z of the last column.
                detail::ReadFloats(v, glm::value_ptr(d.m), 16);
            } else if (v.is_string() || v.is_null()) {
                d.kind = ValueDesc::Kind::Texture;
                if (v.is_string()) {
                    d.textureKey = v.get<std::string>();
                    std::string error;
                    // Only the form of the key is checked here. The texture itself is loaded later
                    // in ApplyValues, so a key that is well formed but names no loadable texture
                    // fails in Create, not in Decode.
                    if (!AssetKey::Check(d.textureKey, &error)) throw std::runtime_error(error);
                }
            } else {
                throw std::runtime_error("expected a number, 4 numbers, 16 numbers, a texture key or null");
            }
        } catch (const std::exception& e) {
            // Puts the property's name in front of the reason, since the helpers that throw inside
            // the try do not know which property they are reading.
            throw std::runtime_error(what + " \"" + d.name + "\": " + e.what());
        }
        out.push_back(std::move(d));
    }
    return out;
}

// Loads the named textures through the AssetStore, so it belongs in Create and not in Decode. If a
// texture fails it throws with the earlier values already set, which does no harm because both
// callers pass a sheet of an object still being built.
void ApplyValues(const std::vector<ValueDesc>& values, ShaderValues& sheet) {
    for (const ValueDesc& d : values) {
        const int id = Shader::PropertyToID(d.name);
        switch (d.kind) {
        case ValueDesc::Kind::Float: sheet.SetFloat(id, d.f); break;
        case ValueDesc::Kind::Vector: sheet.SetVector(id, d.v); break;
        case ValueDesc::Kind::Matrix: sheet.SetMatrix(id, d.m); break;
        case ValueDesc::Kind::Texture: {
            std::shared_ptr<Texture2D> texture;
            // An empty key comes from null in the file. The property is still set, with a null
            // texture, rather than being skipped.
            if (!d.textureKey.empty()) {
                std::string error;
                texture = AssetStore::Load<Texture2D>(d.textureKey, &error);
                if (!texture) throw std::runtime_error("texture of \"" + d.name + "\": " + error);
            }
            sheet.SetTexture(id, std::move(texture));
            break;
        }
        }
    }
}

int ReadInt(const json& j, const char* member, int fallback) {
    auto it = j.find(member);
    if (it == j.end()) return fallback;
    if (!it->is_number_integer()) throw std::runtime_error(std::string("\"") + member + "\" must be a whole number");
    return it->get<int>();
}

// Carries the checked file contents from Decode to Create inside a std::any. Both ends must name
// this exact type, or any_cast throws std::bad_any_cast; the same holds for MaterialDesc and
// MeshData below.
struct ShaderDesc {
    std::string name;
    int passes = 1;
    int queue = RenderQueue::kGeometry;
    std::vector<ValueDesc> properties;
    std::string mainTexture;
};

class ShaderLoader final : public AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override {
        const json j = detail::ParseJson(bytes);
        CheckMembers(j, {"name", "passes", "renderQueue", "properties", "mainTexture"}, "a shader");
        ShaderDesc d;
        // The contains test has to come first: operator[] on a const json requires the member to
        // exist and does not add it.
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            throw std::runtime_error("a shader needs a \"name\" (text)");
        d.name = j["name"].get<std::string>();
        d.passes = ReadInt(j, "passes", 1);
        if (d.passes < 1) throw std::runtime_error("\"passes\" must be 1 or more");
        d.queue = ReadInt(j, "renderQueue", RenderQueue::kGeometry);
        if (d.queue < 0 || d.queue > 5000) throw std::runtime_error("\"renderQueue\" must be 0..5000");
        if (j.contains("properties")) d.properties = ReadValues(j["properties"], "property");
        if (j.contains("mainTexture")) {
            if (!j["mainTexture"].is_string() || j["mainTexture"].get<std::string>().empty())
                throw std::runtime_error("\"mainTexture\" must be a property name (text)");
            d.mainTexture = j["mainTexture"].get<std::string>();
        }
        return d;
    }
    std::shared_ptr<Asset> Create(const std::string&, std::any payload, const AssetType&) const override {
        auto d = std::any_cast<ShaderDesc>(std::move(payload));
        auto shader = std::make_shared<Shader>(d.name, d.passes, d.queue);
        ApplyValues(d.properties, shader->defaults());
        if (!d.mainTexture.empty()) shader->setMainTextureProperty(d.mainTexture);
        // Registration comes last, so a default texture that fails to load throws out of Create
        // before the half-made shader is registered.
        Shader::Register(shader);
        return shader;
    }
};

struct MaterialDesc {
    std::string shader;
    int queue = -1;
    std::vector<ValueDesc> values;
    std::vector<std::string> keywords;
};

class MaterialLoader final : public AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override {
        const json j = detail::ParseJson(bytes);
        CheckMembers(j, {"shader", "renderQueue", "values", "keywords"}, "a material");
        MaterialDesc d;
        if (!j.contains("shader") || !j["shader"].is_string())
            throw std::runtime_error("a material needs a \"shader\" (a shader name or a \".shader\" key)");
        d.shader = j["shader"].get<std::string>();
        d.queue = ReadInt(j, "renderQueue", -1);
        // -1 is also what ReadInt returns when the member is absent, so writing it out and leaving
        // it out mean the same. It reaches setRenderQueue unchanged.
        if (d.queue < -1 || d.queue > 5000) throw std::runtime_error("\"renderQueue\" must be -1..5000");
        if (j.contains("values")) d.values = ReadValues(j["values"], "value");
        if (j.contains("keywords")) {
            const json& k = j["keywords"];
            if (!k.is_array()) throw std::runtime_error("\"keywords\" must be an array of texts");
            for (const json& e : k) {
                if (!e.is_string()) throw std::runtime_error("\"keywords\" must be an array of texts");
                d.keywords.push_back(e.get<std::string>());
            }
        }
        return d;
    }
    std::shared_ptr<Asset> Create(const std::string& key, std::any payload, const AssetType&) const override {
        auto d = std::any_cast<MaterialDesc>(std::move(payload));
        std::shared_ptr<Shader> shader;
        // The extension decides how the text is understood. A key ending in ".shader" is loaded
        // through the store, which brings in the shader if needed; anything else, such as
        // "Sprites/Default", is looked up by name and must have been registered before this
        // material is created.
        if (AssetKey::Extension(d.shader) == ".shader") {
            std::string error;
            shader = AssetStore::Load<Shader>(d.shader, &error);
            if (!shader) throw std::runtime_error("its shader: " + error);
        } else {
            shader = Shader::Find(d.shader);
            if (!shader) throw std::runtime_error("unknown shader \"" + d.shader + "\"");
        }
        auto material = std::make_shared<Material>(shader);
        material->setName(AssetKey::Stem(key));
        material->setRenderQueue(d.queue);
        // ApplyValues writes to a ShaderValues sheet, so the values are gathered in a temporary
        // one and then replayed through the material's own setters, one loop for each kind.
        ShaderValues values;
        ApplyValues(d.values, values);
        for (auto& [id, v] : values.floats()) material->SetFloat(id, v);
        for (auto& [id, v] : values.vectors()) material->SetVector(id, v);
        for (auto& [id, v] : values.matrices()) material->SetMatrix(id, v);
        for (auto& [id, v] : values.textures()) material->SetTexture(id, v);
        material->setShaderKeywords(d.keywords);
        return material;
    }
};

// N must be the component count of V, because ReadFloats gets a bare pointer to the first
// component and is told to read N floats. An absent member gives an empty vector, the same result
// as an empty array, so whether a channel is required is not decided here. Errors carry the
// zero-based index, as in "normals" element 2.
template <class V, int N>
std::vector<V> ReadChannel(const json& j, const char* member) {
    std::vector<V> out;
    auto it = j.find(member);
    if (it == j.end()) return out;
    if (!it->is_array()) throw std::runtime_error(std::string("\"") + member + "\" must be an array");
    out.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        try {
            detail::ReadFloats((*it)[i], &out[i][0], N);
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string("\"") + member + "\" element " + std::to_string(i) + ": " + e.what());
        }
    }
    return out;
}

class MeshLoader final : public AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override {
        const json j = detail::ParseJson(bytes);
        CheckMembers(j, {"vertices", "normals", "tangents", "colors", "uv1", "uv2", "uv3", "uv4", "uv5", "submeshes"},
                     "a mesh");
        MeshData d;
        d.vertices = ReadChannel<glm::vec3, 3>(j, "vertices");
        d.normals = ReadChannel<glm::vec3, 3>(j, "normals");
        d.tangents = ReadChannel<glm::vec4, 4>(j, "tangents");
        for (const glm::vec4& c : ReadChannel<glm::vec4, 4>(j, "colors")) {
            // The range is tested before the casts below, since converting an out-of-range float
            // to an 8-bit integer is undefined. Fractions are cut off, not rounded: 127.9 is
            // stored as 127.
            for (int k = 0; k < 4; ++k)
                if (c[k] < 0.0f || c[k] > 255.0f) throw std::runtime_error("\"colors\" components must be 0..255");
            d.colors.push_back({static_cast<std::uint8_t>(c.x), static_cast<std::uint8_t>(c.y),
                                static_cast<std::uint8_t>(c.z), static_cast<std::uint8_t>(c.w)});
        }
        for (int ch = 0; ch < MeshData::kUvChannels; ++ch) {
            // File names count from 1 and channels from 0, so "uv1" fills uv[0]. If kUvChannels
            // grows, the list given to CheckMembers must grow too, or the new member is refused as
            // unknown.
            const std::string member = "uv" + std::to_string(ch + 1);
            d.uv[ch] = ReadChannel<glm::vec2, 2>(j, member.c_str());
        }
        if (auto it = j.find("submeshes"); it != j.end()) {
            if (!it->is_array()) throw std::runtime_error("\"submeshes\" must be an array of index arrays");
            for (const json& s : *it) {
                if (!s.is_array()) throw std::runtime_error("\"submeshes\" must be an array of index arrays");
                // The entry is added before its indices are read, so an empty array still takes up
                // a submesh slot and later submeshes keep their numbers.
                auto& tris = d.submeshes.emplace_back();
                for (const json& i : s) {
                    if (!i.is_number_integer()) throw std::runtime_error("triangle indices must be whole numbers");
                    tris.push_back(i.get<std::int32_t>());
                }
            }
        }
        // Validation needs the complete mesh, so it follows all channels and submeshes; an empty
        // text means no problem was found. The bounds are computed only afterwards, and Create
        // then has nothing left to check.
        if (const std::string problem = d.Validate(); !problem.empty()) throw std::runtime_error(problem);
        d.bounds = d.ComputeBounds();
        return d;
    }
    std::shared_ptr<Asset> Create(const std::string&, std::any payload, const AssetType&) const override {
        return std::make_shared<Mesh>(std::any_cast<MeshData>(std::move(payload)));
    }
};

// Differs from MeshLoader only in how the bytes are parsed. Create unpacks the reader's result as
// MeshData, so both formats end up as the same kind of Mesh.
class ObjLoader final : public AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override { return ObjMeshReader::Read(bytes); }
    std::shared_ptr<Asset> Create(const std::string&, std::any payload, const AssetType&) const override {
        return std::make_shared<Mesh>(std::any_cast<MeshData>(std::move(payload)));
    }
};

}  // namespace

// The loader is built on the first call, which C++ makes thread-safe for a local static, and
// shared afterwards. Sharing works because the loaders hold no data of their own: everything about
// one asset travels in the payload.
std::shared_ptr<const AssetLoader> Shader::Loader() {
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<ShaderLoader>();
    return loader;
}

std::shared_ptr<const AssetLoader> Material::Loader() {
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<MaterialLoader>();
    return loader;
}

std::shared_ptr<const AssetLoader> Mesh::Loader() {
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<MeshLoader>();
    return loader;
}

namespace detail {
// Ties file extensions to loaders, and must run before assets with these extensions are loaded.
// The three image extensions share one loader. RenderModule::Install calls it.
void RegisterRenderLoaders() {
    AssetStore::RegisterLoader(".png", Texture2D::Loader());
    AssetStore::RegisterLoader(".jpg", Texture2D::Loader());
    AssetStore::RegisterLoader(".jpeg", Texture2D::Loader());
    AssetStore::RegisterLoader(".shader", Shader::Loader());
    AssetStore::RegisterLoader(".mat", Material::Loader());
    AssetStore::RegisterLoader(".mesh", Mesh::Loader());
    AssetStore::RegisterLoader(".obj", std::make_shared<ObjLoader>());
    MeshPrimitives::RegisterBuiltins();
}
}  // namespace detail

}  // namespace engine
