#pragma once
// A half-line: origin and unit direction (a zero direction stays zero).
#include <glm/glm.hpp>

namespace engine {

struct Ray {
    Ray() = default;
    Ray(glm::vec3 o, glm::vec3 d) : origin(o), direction(glm::length(d) > 1e-5f ? glm::normalize(d) : glm::vec3(0)) {}
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
