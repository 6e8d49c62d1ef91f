/*
 * Raises or lowers one component of a glm vector, picked by index, to a bound. It also writes a
 * vec3 as text. Each SetMax and SetMin goes through Component, which checks the index and hands
 * back a reference, so the result lands in the caller's vector.
 */
#include "core/utils/VectorExtensions.h"

#include <algorithm>
#include <stdexcept>

#include "core/utils/InvariantNumber.h"
#include "core/utils/StringExtensions.h"

namespace {
template <int N>
float& Component(glm::vec<N, float, glm::defaultp>& v, std::int32_t index) {
    if (index < 0 || index >= N) throw std::out_of_range("Invalid vector index " + std::to_string(index));
    return v[index];
}
}  // namespace

void Vector2Extensions::SetMax(glm::vec2& me, std::int32_t index, float v) {
    float& c = Component(me, index);
    // std::max keeps c when v is NaN, because the comparison c < v is then false.
    c = std::max(c, v);
}

void Vector2Extensions::SetMin(glm::vec2& me, std::int32_t index, float v) {
    float& c = Component(me, index);
    c = std::min(c, v);
}

void Vector3Extensions::SetMax(glm::vec3& me, std::int32_t index, float v) {
    float& c = Component(me, index);
    c = std::max(c, v);
}

void Vector3Extensions::SetMin(glm::vec3& me, std::int32_t index, float v) {
    float& c = Component(me, index);
    c = std::min(c, v);
}

std::string Vector3Extensions::ToStringFull(glm::vec3 me, std::string& sb) {
    // Appends to whatever sb already holds, so text left in it would stay in front of the opening
    // bracket.
    sb += '(';
    sb += RunnerText::ShortestText(me.x);
    sb += ", ";
    sb += RunnerText::ShortestText(me.y);
    sb += ", ";
    sb += RunnerText::ShortestText(me.z);
    sb += ')';
    return StringBuilderExtensions::ToStringAndClear(sb);
}

void Vector4Extensions::SetMax(glm::vec4& me, std::int32_t index, float v) {
    float& c = Component(me, index);
    c = std::max(c, v);
}

void Vector4Extensions::SetMin(glm::vec4& me, std::int32_t index, float v) {
    float& c = Component(me, index);
    c = std::min(c, v);
}
