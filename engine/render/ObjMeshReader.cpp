/*
 * Turns OBJ text into a MeshData in two passes over one string. CheckLines goes through the text
 * line by line, throws at the first line it cannot accept, and hands on what it learnt about
 * colours and materials in a Scan. Read then sets up tinyobjloader from that Scan, parses the same
 * text and cuts every face into a fan of triangles. Its cornerIndex lambda turns each position,
 * normal and UV combination into one output vertex, so the vertex arrays grow in step. Missing
 * normals, the validity check and the bounds come last, since they need the finished triangles.
 */
#include "engine/render/ObjMeshReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <tiny_obj_loader.h>

namespace engine {
namespace {

// Mesh indices are 32-bit signed, so element counts are held to what such an index can reach.
constexpr std::int64_t kMaxElements = std::numeric_limits<std::int32_t>::max();
// tinyobjloader keeps a face's corner count in one byte.
constexpr std::size_t kMaxCorners = 255;

[[noreturn]] void Fail(std::size_t line, const std::string& what) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

// The words are views into s, so the text behind it must outlive them. Blanks at the end of a line
// give no empty word, because start then equals i.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

float Number(std::string_view word, std::size_t line) {
    float value = 0.0f;
    const char* end = word.data() + word.size();
    // from_chars stops at the first character it cannot use, so ptr must reach the end or "1.5x"
    // would pass as 1.5. It also reads "inf" and "nan", which is why finiteness is tested
    // separately, and it takes no leading plus sign.
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        Fail(line, "\"" + std::string(word) + "\" is not a finite number");
    return value;
}

// One index of a face corner: 1-based, or negative counting back from the last one so far.
void CheckIndex(std::string_view word, std::int64_t count, const char* what, std::size_t line) {
    // An empty word fails in from_chars, which is how "/2" (no vertex) and "1/2/" (no normal after
    // the second slash) are refused.
    std::int64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) Fail(line, std::string(what) + " index \"" + std::string(word) + "\" is not a whole number");
    // With 4 elements so far, 1 to 4 and -4 to -1 pass, while 0, 5 and -5 fail. The count is the
    // one at this line, so a face cannot refer to an element that is defined further down.
    if (value == 0 || value > count || value < -count)
        Fail(line, std::string(what) + " " + std::to_string(value) + " does not exist (" + std::to_string(count) +
                       " so far)");
}

// What the strict pass learns on its way and Read needs before it can set up the parser.
struct Scan {
    bool anyColour = false;
    bool anyMaterial = false;
    std::vector<std::string> materials;  // names as "usemtl" gives them, first use first
};

// The strict pass: tinyobjloader reads what it cannot parse as zeros and checks indices only at
// the end, where an out-of-range one would be read past its arrays.
Scan CheckLines(const std::string& text) {
    Scan scan;
    std::int64_t positions = 0, normals = 0, uvs = 0, faces = 0;
    std::size_t line = 0;
    // The bound includes text.size() so that the end of the text closes a last line without a
    // newline. In that case pos becomes size + 1 and the loop ends. A final newline only adds one
    // empty line, which is skipped.
    for (std::size_t pos = 0; pos <= text.size();) {
        std::size_t next = text.find('\n', pos);
        if (next == std::string::npos) next = text.size();
        std::string_view l(text.data() + pos, next - pos);
        pos = next + 1;
        ++line;
        // Windows line ends leave one carriage return here. Any other one in the line counts as
        // binary data below.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        // This runs before comments are skipped, so control bytes are refused there too. The cast
        // to unsigned keeps UTF-8 bytes of 0x80 and above from turning negative and failing the
        // test.
        for (char c : l)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
                static constexpr char kHex[] = "0123456789ABCDEF";
                const auto b = static_cast<unsigned char>(c);
                Fail(line, std::string("binary data (byte 0x") + kHex[b >> 4] + kHex[b & 15] + "); not an OBJ text file");
            }
        const auto words = Words(l);
        // Only a line that starts with # is a comment. In "v 1 2 3 # tip" the extra words count as
        // arguments and the vertex is refused.
        if (words.empty() || words[0].starts_with('#')) continue;
        const std::string_view kind = words[0];
        const std::size_t args = words.size() - 1;
        if (kind == "v") {
            if (args != 3 && args != 6) Fail(line, "a vertex needs x y z, or x y z r g b");
            for (std::size_t i = 1; i < words.size(); ++i) Number(words[i], line);
            scan.anyColour = scan.anyColour || args == 6;
            if (++positions > kMaxElements) Fail(line, "too many vertices");
        } else if (kind == "vn") {
            if (args != 3) Fail(line, "a normal needs x y z");
            for (std::size_t i = 1; i < words.size(); ++i) Number(words[i], line);
            if (++normals > kMaxElements) Fail(line, "too many normals");
        } else if (kind == "vt") {
            if (args != 2 && args != 3) Fail(line, "a texture coordinate needs u v (and an optional w)");
            for (std::size_t i = 1; i < words.size(); ++i) Number(words[i], line);
            if (++uvs > kMaxElements) Fail(line, "too many texture coordinates");
        } else if (kind == "f") {
            if (args < 3) Fail(line, "a face needs at least 3 corners");
            if (args > kMaxCorners) Fail(line, "a face has at most " + std::to_string(kMaxCorners) + " corners");
            for (std::size_t i = 1; i < words.size(); ++i) {
                const std::string_view corner = words[i];
                // A corner is "v", "v/t", "v//n" or "v/t/n". For "7/2/5" the slashes are at 1 and
                // 3, so the UV part is one character from position 2, "2". For "7//5" its length
                // is 0 and the UV check is skipped.
                const std::size_t s1 = corner.find('/');
                CheckIndex(corner.substr(0, s1), positions, "vertex", line);
                if (s1 == std::string_view::npos) continue;
                const std::size_t s2 = corner.find('/', s1 + 1);
                const std::string_view uv = corner.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
                if (!uv.empty()) CheckIndex(uv, uvs, "texture coordinate", line);
                // An empty UV is allowed only between two slashes, so "7//5" passes and "7/" does
                // not.
                if (s2 == std::string_view::npos) {
                    if (uv.empty()) Fail(line, "corner \"" + std::string(corner) + "\" has an empty index");
                    continue;
                }
                CheckIndex(corner.substr(s2 + 1), normals, "normal", line);
            }
            // A face of n corners becomes n - 2 triangles, so a quad adds 2. Dividing the limit by
            // 3 keeps the total number of triangle indices within 32 bits as well.
            faces += static_cast<std::int64_t>(args - 2);
            if (faces > kMaxElements / 3) Fail(line, "too many faces");
        } else if (kind == "usemtl") {
            // A name with a blank in it splits into two words and is refused.
            if (args != 1) Fail(line, "\"usemtl\" needs one material name");
            scan.anyMaterial = true;
            bool known = false;
            for (const auto& m : scan.materials) known = known || m == words[1];
            if (!known) scan.materials.emplace_back(words[1]);
        } else if (kind == "g" || kind == "o" || kind == "s" || kind == "mtllib" || kind == "l" || kind == "p") {
            // Groups, objects and smoothing are read below; material libraries, lines and points
            // do not make triangles.
        } else {
            Fail(line, "unsupported statement \"" + std::string(kind) + "\"");
        }
    }
    if (faces == 0) throw std::runtime_error("the file has no faces");
    return scan;
}

// Two corners share an output vertex only when all three indices match. A cube with 8 positions
// and one normal per side therefore becomes 24 vertices.
struct CornerKey {
    int v, n, t;
    bool operator==(const CornerKey&) const = default;
};
struct CornerHash {
    std::size_t operator()(const CornerKey& k) const {
        // A missing normal or UV is -1. Going through uint32 keeps it from filling the upper 32
        // bits with ones, and the last shift folds high bits into the low ones.
        std::uint64_t h = static_cast<std::uint32_t>(k.v);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(k.n);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(k.t);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

std::uint8_t Channel(float c) {
    // Values outside 0..1 are clamped before scaling, so the result fits a byte: 0.5 gives 127.5
    // and rounds to 128, and 1.5 gives 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

MeshData ObjMeshReader::Read(const std::string& file) {
    // Both passes must read the same lines, or the checked indices would not be the ones built.
    const std::string text = file.starts_with("\xEF\xBB\xBF") ? file.substr(3) : file;
    const Scan scan = CheckLines(text);

    // Material libraries are not read (materials come from content): naming every used material
    // is enough for tinyobjloader to tell them apart.
    std::string mtl;
    for (const auto& m : scan.materials) mtl += "newmtl " + m + "\n";
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;  // fanned below: its ear clipping drops faces it finds flat
    // With this on, the parser gives vertices without a colour a default one, so colours stay
    // parallel to positions in a file that mixes both kinds.
    config.vertex_color = scan.anyColour;
    tinyobj::ObjReader reader;
    if (!reader.ParseFromString(text, mtl, config))
        throw std::runtime_error(reader.Error().empty() ? "not a readable OBJ file" : reader.Error());
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    const auto& materials = reader.GetMaterials();

    MeshData d;
    std::unordered_map<CornerKey, std::int32_t, CornerHash> corners;
    // The map only finds a submesh by name. The submesh order comes from the stored index, not
    // from the map's sorting.
    std::map<std::string, std::size_t> submeshOf;
    std::vector<bool> hasNormal;
    bool anyUv = false;
    const bool colours = scan.anyColour && attrib.colors.size() == attrib.vertices.size();

    // Returns the output vertex for a corner, adding it on first sight. Each addition must append
    // to vertices, normals, hasNormal and uv[0], and to colors when they are used, or the arrays
    // would no longer line up.
    auto cornerIndex = [&](const tinyobj::index_t& i) {
        const CornerKey key{i.vertex_index, i.normal_index, i.texcoord_index};
        if (auto it = corners.find(key); it != corners.end()) return it->second;
        // The parser's arrays are flat: position 4 starts at float 12, while UV 4 starts at float
        // 8.
        const auto v = static_cast<std::size_t>(i.vertex_index) * 3;
        d.vertices.emplace_back(-attrib.vertices[v], attrib.vertices[v + 1], attrib.vertices[v + 2]);
        if (i.normal_index >= 0) {
            const auto n = static_cast<std::size_t>(i.normal_index) * 3;
            d.normals.emplace_back(-attrib.normals[n], attrib.normals[n + 1], attrib.normals[n + 2]);
        } else {
            d.normals.emplace_back(0.0f);
        }
        hasNormal.push_back(i.normal_index >= 0);
        if (i.texcoord_index >= 0) {
            const auto t = static_cast<std::size_t>(i.texcoord_index) * 2;
            d.uv[0].emplace_back(attrib.texcoords[t], attrib.texcoords[t + 1]);
            anyUv = true;
        } else {
            d.uv[0].emplace_back(0.0f);
        }
        if (colours)
            d.colors.push_back({Channel(attrib.colors[v]), Channel(attrib.colors[v + 1]), Channel(attrib.colors[v + 2]), 255});
        // The cast cannot overflow: a face of n corners, n being at least 3, has no more corners
        // than its 3(n - 2) triangle indices, and CheckLines has limited those.
        const auto index = static_cast<std::int32_t>(d.vertices.size() - 1);
        corners.emplace(key, index);
        return index;
    };

    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        const tinyobj::mesh_t& mesh = shape.mesh;
        std::size_t offset = 0;
        for (std::size_t f = 0; f < mesh.num_face_vertices.size(); ++f) {
            const std::size_t count = mesh.num_face_vertices[f];
            std::string group = shape.name;
            if (scan.anyMaterial) {
                const int id = f < mesh.material_ids.size() ? mesh.material_ids[f] : -1;
                // Faces before the first "usemtl" have no material id and gather under the empty
                // name, in a submesh of their own.
                group = id >= 0 && static_cast<std::size_t>(id) < materials.size() ? materials[static_cast<std::size_t>(id)].name : "";
            }
            // The size is read before the new submesh is appended, so it is that submesh's index.
            // A name seen before keeps its old index, and its faces join the same submesh even
            // from another shape.
            auto [it, added] = submeshOf.emplace(group, d.submeshes.size());
            if (added) d.submeshes.emplace_back();
            auto& tris = d.submeshes[it->second];
            const std::int32_t first = cornerIndex(mesh.indices[offset]);
            // Corners 0 to 4 give (0,2,1), (0,3,2) and (0,4,3), all sharing the first corner.
            for (std::size_t k = 1; k + 1 < count; ++k) {
                const std::int32_t b = cornerIndex(mesh.indices[offset + k]);
                const std::int32_t c = cornerIndex(mesh.indices[offset + k + 1]);
                // Mirrored x turns the winding, so it is turned back.
                tris.insert(tris.end(), {first, c, b});
            }
            offset += count;
        }
    }

    // The zeros put in for missing UVs matter only when some corner has a real one.
    if (!anyUv) d.uv[0].clear();
    const std::vector<glm::vec3> computed = d.ComputeNormals();
    // Only the zero placeholders are replaced; normals from the file stay as given.
    for (std::size_t i = 0; i < d.normals.size(); ++i)
        if (!hasNormal[i]) d.normals[i] = computed[i];
    if (const std::string problem = d.Validate(); !problem.empty()) throw std::runtime_error(problem);
    d.bounds = d.ComputeBounds();
    return d;
}

}  // namespace engine
