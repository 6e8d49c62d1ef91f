#include "engine/render/MeshPrimitives.h"

#include <cmath>
#include <memory>

#include <glm/gtc/constants.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

void Add(MeshData& d, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    d.vertices.push_back(p);
    d.normals.push_back(n);
    d.uv[0].push_back(uv);
}

// Winding is taken from the normals the generator gave: each triangle is turned, where needed, so
// that it faces the way its corners' normals point. Triangles with no area keep their order.
void Triangle(MeshData& d, int a, int b, int c) {
    const auto& v = d.vertices;
    const glm::vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
    const glm::vec3 hint = d.normals[a] + d.normals[b] + d.normals[c];
    auto& tris = d.submeshes[0];
    if (glm::dot(face, hint) < 0.0f)
        tris.insert(tris.end(), {a, c, b});
    else
        tris.insert(tris.end(), {a, b, c});
}

// Two triangles over a grid cell whose corners run a, b, c, d around it.
void Quad(MeshData& m, int a, int b, int c, int d) {
    Triangle(m, a, b, c);
    Triangle(m, a, c, d);
}

MeshData Start() {
    MeshData d;
    d.submeshes.emplace_back();
    return d;
}

MeshData Finish(MeshData d) {
    d.bounds = d.ComputeBounds();
    return d;
}

}  // namespace

MeshData MeshPrimitives::Box() {
    MeshData d = Start();
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes across the face.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 w = glm::cross(n, u);
        const int base = static_cast<int>(d.vertices.size());
        const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const glm::vec2& c : corners) Add(d, 0.5f * n + (c.x - 0.5f) * u + (c.y - 0.5f) * w, n, c);
        Quad(d, base, base + 1, base + 2, base + 3);
    }
    return Finish(std::move(d));
}

MeshData MeshPrimitives::Cylinder() {
    MeshData d = Start();
    constexpr float kRadius = 0.5f, kHalf = 1.0f;
    const float step = glm::two_pi<float>() / kSides;
    for (int i = 0; i <= kSides; ++i) {  // the seam is doubled so uvs wrap
        const glm::vec3 n(std::cos(i * step), 0, std::sin(i * step));
        const float u = static_cast<float>(i) / kSides;
        Add(d, kRadius * n + glm::vec3(0, -kHalf, 0), n, {u, 0});
        Add(d, kRadius * n + glm::vec3(0, kHalf, 0), n, {u, 1});
    }
    for (int i = 0; i < kSides; ++i) Quad(d, 2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1);
    for (float y : {-kHalf, kHalf}) {
        const glm::vec3 n(0, y > 0 ? 1 : -1, 0);
        const int centre = static_cast<int>(d.vertices.size());
        Add(d, {0, y, 0}, n, {0.5f, 0.5f});
        for (int i = 0; i < kSides; ++i) {
            const float c = std::cos(i * step), s = std::sin(i * step);
            Add(d, {kRadius * c, y, kRadius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        }
        for (int i = 0; i < kSides; ++i) Triangle(d, centre, centre + 1 + i, centre + 1 + (i + 1) % kSides);
    }
    return Finish(std::move(d));
}

MeshData MeshPrimitives::Capsule() {
    MeshData d = Start();
    constexpr float kRadius = 0.5f, kHalfStraight = 0.5f;  // 2 m tall in all
    const float step = glm::two_pi<float>() / kSides;
    // Rows from the top pole down: the top hemisphere to its equator, then the bottom one from its
    // equator; the band between the two equators is the straight part.
    struct Row {
        float polar;   // angle from +y
        float centreY;
    };
    std::vector<Row> rows;
    for (int r = 0; r <= kCapsuleRings; ++r) rows.push_back({glm::half_pi<float>() * r / kCapsuleRings, kHalfStraight});
    for (int r = 0; r <= kCapsuleRings; ++r)
        rows.push_back({glm::half_pi<float>() * (1.0f + static_cast<float>(r) / kCapsuleRings), -kHalfStraight});
    // A pole row has one vertex per side, each in the middle of its side's uvs; other rows double
    // the seam so uvs wrap.
    const int last = static_cast<int>(rows.size()) - 1;
    std::vector<int> rowStart;
    for (int r = 0; r <= last; ++r) {
        rowStart.push_back(static_cast<int>(d.vertices.size()));
        const bool pole = r == 0 || r == last;
        const float sp = std::sin(rows[r].polar), cp = std::cos(rows[r].polar);
        for (int i = 0; i < (pole ? kSides : kSides + 1); ++i) {
            const float around = (static_cast<float>(i) + (pole ? 0.5f : 0.0f)) * step;
            const glm::vec3 n = pole ? glm::vec3(0, cp > 0 ? 1 : -1, 0) : glm::vec3(sp * std::cos(around), cp, sp * std::sin(around));
            const glm::vec3 p = kRadius * n + glm::vec3(0, rows[r].centreY, 0);
            Add(d, p, n, {around / glm::two_pi<float>(), (p.y + 1.0f) * 0.5f});
        }
    }
    for (int r = 0; r < last; ++r) {
        for (int i = 0; i < kSides; ++i) {
            const int a = rowStart[r] + i, b = a + 1, e = rowStart[r + 1] + i, c = e + 1;
            if (r == 0)
                Triangle(d, a, c, e);  // the pole vertex of this side
            else if (r == last - 1)
                Triangle(d, a, b, e);
            else
                Quad(d, a, b, c, e);
        }
    }
    return Finish(std::move(d));
}

MeshData MeshPrimitives::Plane() {
    MeshData d = Start();
    constexpr float kSize = 10.0f;
    const int n = kPlaneCells + 1;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / kPlaneCells, v = static_cast<float>(z) / kPlaneCells;
            Add(d, {(u - 0.5f) * kSize, 0, (v - 0.5f) * kSize}, {0, 1, 0}, {u, v});
        }
    for (int z = 0; z < kPlaneCells; ++z)
        for (int x = 0; x < kPlaneCells; ++x) {
            const int a = z * n + x;
            Quad(d, a, a + 1, a + n + 1, a + n);
        }
    return Finish(std::move(d));
}

const std::vector<std::string>& MeshPrimitives::BuiltinNames() {
    static const std::vector<std::string> names{"Mesh/Box", "Mesh/Cylinder", "Mesh/Capsule", "Mesh/Plane"};
    return names;
}

void MeshPrimitives::RegisterBuiltins() {
    MeshData (*makers[])() = {Box, Cylinder, Capsule, Plane};
    const auto& names = BuiltinNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto make = makers[i];
        const std::string name = names[i].substr(names[i].find('/') + 1);
        AssetStore::RegisterBuiltin(names[i], [make, name] {
            auto mesh = std::make_shared<Mesh>(make());
            mesh->setName(name);
            return std::static_pointer_cast<Asset>(mesh);
        });
    }
}

}  // namespace engine
