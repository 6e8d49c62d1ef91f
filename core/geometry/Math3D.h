#pragma once
// 3D geometry of the runner side, and the running bounds of a point set. A BoundsCalculator keeps
// no shared state: the mesh combiner's worker thread uses its own.
#include <glm/glm.hpp>

#include "engine/core/Bounds.h"

class Math3D {
public:
    Math3D() = delete;

    // Not normalised.
    static glm::vec3 calcNormal(glm::vec3 U, glm::vec3 V) { return glm::cross(U, V); }
    static glm::vec3 calcNormal(glm::vec3 A, glm::vec3 B, glm::vec3 C) { return glm::cross(B - A, C - A); }
    static glm::vec3 GetClosestPointOnLine(glm::vec3 linePoint, glm::vec3 lineDirection, glm::vec3 point);

    struct BoundsCalculator {
        float BoundsMinX = 0.0f, BoundsMaxX = 0.0f;
        float BoundsMinY = 0.0f, BoundsMaxY = 0.0f;
        float BoundsMinZ = 0.0f, BoundsMaxZ = 0.0f;

        // Minima to +infinity, maxima to -infinity.
        void ResetBounds();
        void AddPoint(glm::vec3 point);
        // The 8 corners of the box, each transformed as a point.
        void AddPointsFromBounds(const glm::mat4& matrix, const engine::Bounds& bounds);
        // Fields still infinite become 0: nothing added describes an empty box at the origin.
        void Finish();
        glm::vec3 GetCenter() const;
        glm::vec3 GetSize() const;
        engine::Bounds GetBounds() const { return engine::Bounds(GetCenter(), GetSize()); }
    };
};
