#pragma once
// Vector and integer shortcuts of the runner. Component indexes are 0 x, 1 y, 2 z, 3 w; any other
// index throws std::out_of_range, as the vectors' own indexers do.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

class Vector2Extensions {
public:
    Vector2Extensions() = delete;
    static void SetMax(glm::vec2& me, std::int32_t index, float v);
    static void SetMin(glm::vec2& me, std::int32_t index, float v);
};

class Vector3Extensions {
public:
    Vector3Extensions() = delete;
    static void SetMax(glm::vec3& me, std::int32_t index, float v);
    static void SetMin(glm::vec3& me, std::int32_t index, float v);
    // "(x, y, z)" with each number's standard text form, built in sb, which is emptied afterwards.
    static std::string ToStringFull(glm::vec3 me, std::string& sb);
};

class Vector4Extensions {
public:
    Vector4Extensions() = delete;
    static void SetMax(glm::vec4& me, std::int32_t index, float v);
    static void SetMin(glm::vec4& me, std::int32_t index, float v);
};

class Int32Extensions {
public:
    Int32Extensions() = delete;
    static void SetMax(std::int32_t& me, std::int32_t v) { me = me > v ? me : v; }
    static void SetMin(std::int32_t& me, std::int32_t v) { me = me < v ? me : v; }
};
