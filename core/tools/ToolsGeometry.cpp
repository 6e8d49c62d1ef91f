/*
 * Computes geometry for gameplay and cameras: order and bounds of points, aim at moving targets,
 * the ground area a camera sees and the world extent of meshes. The functions keep no state
 * between calls and hand results back by return value or reference parameter. Camera angles come
 * in as degrees and are turned into radians for the trigonometric calls. The detail functions at
 * the end carry out the camera calls that the canvas helpers make.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/tools/Tools.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasCamera.h"
#include "core/tools/ToolsCameraBridge.h"
#include "engine/render/Mesh.h"

namespace Varnel {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Vectors of length 0.00001 or less become zero instead of being divided by almost nothing, so
// getDirection gives a zero vector for two coincident points.
glm::vec3 Normalised(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

// Keys less than 1 apart compare equal, so the order is no strict weak ordering; a merge sort
// stays inside the list whatever the comparison answers.
template <class T, class Less>
void MergeSort(std::vector<T>& items, Less less) {
    if (items.size() < 2) return;
    std::vector<T> scratch(items.size());
    // Merges neighbouring sorted runs of doubling width. With 5 items the first pass pairs 0-1 and
    // 2-3, and the clamped bounds leave item 4 as a run of its own. The right run is taken only
    // when strictly less, which keeps equal items in their old order.
    for (std::size_t width = 1; width < items.size(); width *= 2) {
        for (std::size_t lo = 0; lo < items.size(); lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, items.size());
            const std::size_t hi = std::min(lo + 2 * width, items.size());
            std::size_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi) scratch[out++] = less(items[b], items[a]) ? items[b++] : items[a++];
            while (a < mid) scratch[out++] = items[a++];
            while (b < hi) scratch[out++] = items[b++];
        }
        // Each pass writes every item to scratch, a lone last run included, so the swap loses
        // nothing.
        items.swap(scratch);
    }
}

// Folds pick over the vertices in world space, beginning with start. A mesh without vertices
// returns start itself.
template <class Pick>
float OverWorldVertices(const engine::Mesh& mesh, const engine::Transform& meshTransform, float start, Pick pick) {
    const glm::mat4 toWorld = meshTransform.localToWorldMatrix();
    float value = start;
    for (const glm::vec3& v : mesh.vertices()) value = pick(value, toWorld * glm::vec4(v, 1.0f));
    return value;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

// Averages x and z and sets y to 0: (0, 5, 0) and (4, 1, 2) give (2, 0, 1).
glm::vec3 Tools::findCentroid(std::span<const glm::vec3> points) {
    if (points.empty()) return glm::vec3(0.0f);
    float x = 0.0f, z = 0.0f;
    for (const glm::vec3& p : points) {
        x += p.x;
        z += p.z;
    }
    const float n = static_cast<float>(points.size());
    return {x / n, 0.0f, z / n};
}

// Sorts by the angle around the centroid in the XZ plane, from +z towards +x; height plays no
// part. Points lying at +z, +x, -z and -x of the centre come out in that order.
void Tools::SortVerticiesCounterClockWise(std::vector<glm::vec3>& points) {
    const glm::vec3 centre = findCentroid(points);
    auto key = [&](const glm::vec3& p) {
        return RadianToDegree(std::fmod(std::atan2(p.x - centre.x, p.z - centre.z) + 360.0, 360.0));
    };
    MergeSort(points, [&](const glm::vec3& a, const glm::vec3& b) { return static_cast<int>(key(a) - key(b)) < 0; });
}

glm::vec3 Tools::GetMinOrMaxBoundsForVector3Axels(bool minBounds, std::span<const glm::vec3> points) {
    if (points.empty()) return glm::vec3(0.0f);
    glm::vec3 bounds = points.front();
    for (const glm::vec3& p : points) {
        auto beyond = [minBounds](float value, float current) { return minBounds ? value < current : value > current; };
        if (beyond(p.x, bounds.x))
            bounds.x = p.x;
        else if (beyond(p.y, bounds.y))
            bounds.y = p.y;
        else if (beyond(p.z, bounds.z))
            bounds.z = p.z;
    }
    return bounds;
}

glm::vec3 Tools::getDirection(const engine::Transform& source, const engine::Transform& target) {
    return getDirection(source.position(), target.position());
}

glm::vec3 Tools::getDirection(glm::vec3 source, glm::vec3 target) { return Normalised(target - source); }

// pos is both the ray's origin and the result: it moves to the hit point on success and keeps its
// value on a miss.
bool Tools::raycastDown(glm::vec3& pos, float rayLen, engine::LayerMask layerMask) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(pos, DownVector3, hit, rayLen, layerMask)) return false;
    pos = hit.point;
    return true;
}

glm::vec3 Tools::FirstOrderIntercept(glm::vec3 shooterPosition, glm::vec3 shooterVelocity, float shotSpeed,
                                     glm::vec3 targetPosition, glm::vec3 targetVelocity) {
    const glm::vec3 relativeVelocity = targetVelocity - shooterVelocity;
    const float t = FirstOrderInterceptTime(shotSpeed, targetPosition - shooterPosition, relativeVelocity);
    return targetPosition + relativeVelocity * t;
}

// Solves |p + v*t| = shotSpeed*t for t, with p and v relative to the shooter. For p = (10, 0, 0),
// v = (0, 0, 3) and speed 5, a = -16, b = 0, c = 100 and d = 6400; the roots are -2.5 and 2.5, so
// the answer is 2.5.
float Tools::FirstOrderInterceptTime(float shotSpeed, glm::vec3 p, glm::vec3 v) {
    auto atLeastZero = [](float t) { return t > 0.0f ? t : 0.0f; };  // NaN counts as 0
    const float vv = glm::dot(v, v);
    if (vv < 0.001f) return 0.0f;
    const float a = vv - shotSpeed * shotSpeed;
    // With shot and target about equally fast the squared term vanishes and dividing by 2a would
    // blow up, so the linear rest b*t + c = 0 is solved instead.
    if (std::fabs(a) < 0.001f) return atLeastZero(glm::dot(p, p) / (-2.0f * glm::dot(p, v)));
    const float b = 2.0f * glm::dot(p, v);
    const float c = glm::dot(p, p);
    const float d = b * b - 4.0f * a * c;
    if (d > 0.0f) {
        const float t1 = (-b + std::sqrt(d)) / (2.0f * a);
        const float t2 = (-b - std::sqrt(d)) / (2.0f * a);
        // Of two positive roots the smaller is the earlier hit; a negative root lies in the past.
        if (t1 > 0.0f) return t2 > 0.0f ? std::min(t1, t2) : t1;
        return atLeastZero(t2);
    }
    // No real root means the shot cannot reach the target. The 0 returned makes
    // FirstOrderIntercept answer with the target's present position.
    if (d < 0.0f) return 0.0f;
    return atLeastZero(-b / (2.0f * a));
}

float Tools::AngleBetween(glm::vec3 a, glm::vec3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp. The
    // result lies between 0 and 180 degrees.
    return static_cast<float>(RadianToDegree(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f))));
}

// Measures the world distance between viewport corners at depth zOffset, so it needs no field of
// view, unlike cameraViewportSize.
glm::vec2 Tools::cameraViewportSize_slow(const engine::Camera& c, float zOffset) {
    const glm::vec3 origin = c.ViewportToWorldPoint({0.0f, 0.0f, zOffset});
    const glm::vec3 right = c.ViewportToWorldPoint({1.0f, 0.0f, zOffset});
    const glm::vec3 up = c.ViewportToWorldPoint({0.0f, 1.0f, zOffset});
    return {glm::distance(origin, right), glm::distance(origin, up)};
}

glm::vec2 Tools::cameraViewportSize(float fow, float aspect, float zOffset) {
    // fow is the vertical angle in degrees. For 90 degrees, aspect 2 and depth 10 the width is 2 *
    // 10 * 1 * 2 = 40 and the height 20.
    const float width = 2.0f * zOffset * std::tan(fow / 2.0f * kDegToRad) * aspect;
    return {width, width / aspect};
}

glm::vec3 Tools::cameraViewportSizeAtGroundLevelOrtho(glm::vec3 camPos, float groundY, float orthoSize, float camAspect,
                                                      float camRotX, float& height, float& width) {
    const float a = (90.0f - camRotX) * kDegToRad;
    width = 2.0f * orthoSize * camAspect;
    height = 2.0f * orthoSize * std::cos(a);
    // The point where the middle of the view meets the ground, for a camera facing +z. Pitched
    // down by 45 degrees and 10 above the ground, it looks at a point 10 ahead.
    return {camPos.x, groundY, camPos.z + (camPos.y - groundY) * std::tan(a)};
}

glm::vec3 Tools::cameraViewportSizeAtGroundLevel(glm::vec3 camPos, float groundY, float camFoW, float camAspect,
                                                 float camRotX, float& height, float& widthFar, float& widthNear) {
    const float h = camPos.y - groundY;
    // The lower and upper edges of the view meet the ground at these distances. For h = 10, pitch
    // 60 and field of view 30 the angles are 15 and 45 degrees, giving about 2.68 and 10. The
    // pitch must exceed half the field of view, or the upper edge does not reach the ground.
    const float nearDistance = h * std::tan((90.0f - camRotX - camFoW / 2.0f) * kDegToRad);
    const float farDistance = h * std::tan((90.0f - camRotX + camFoW / 2.0f) * kDegToRad);
    height = farDistance - nearDistance;
    const float halfFov = camFoW / 2.0f * kDegToRad;
    // The square roots below are slanted distances to the ground edges. The cosine turns them into
    // depth along the view axis, which the tangent and aspect turn into width.
    const float spread = 2.0f * camAspect * std::tan(halfFov) * std::cos(halfFov);
    widthFar = spread * std::sqrt(h * h + farDistance * farDistance);
    widthNear = spread * std::sqrt(h * h + nearDistance * nearDistance);
    // This is the midpoint between the near and far edges, which differs from where the middle of
    // the view hits the ground.
    return {camPos.x, groundY, camPos.z + nearDistance + (farDistance - nearDistance) / 2.0f};
}

// Gives the share of the viewport covered: a sprite 2 wide at scale 3 in a viewport 12 wide covers
// 0.5.
glm::vec2 Tools::spriteViewportSize(glm::vec2 size, glm::vec3 lossyScale, glm::vec2 viewportSize) {
    return {size.x * lossyScale.x / viewportSize.x, size.y * lossyScale.y / viewportSize.y};
}

float Tools::GetWorldSpaceSizeX(const engine::Mesh& mesh, const engine::Transform& meshTransform) {
    const glm::vec2 bounds = GetWorldBoundsX(mesh, meshTransform);
    return bounds.y - bounds.x;
}

float Tools::GetWorldSpaceSizeZ(const engine::Mesh& mesh, const engine::Transform& meshTransform) {
    const glm::vec2 bounds = GetWorldBoundsZ(mesh, meshTransform);
    return bounds.y - bounds.x;
}

// Returns the minimum in x and the maximum in y of the pair. For an empty mesh these stay at plus
// and minus infinity.
glm::vec2 Tools::GetWorldBoundsX(const engine::Mesh& mesh, const engine::Transform& meshTransform) {
    return {OverWorldVertices(mesh, meshTransform, kInf, [](float m, glm::vec4 p) { return std::min(m, p.x); }),
            OverWorldVertices(mesh, meshTransform, -kInf, [](float m, glm::vec4 p) { return std::max(m, p.x); })};
}

glm::vec2 Tools::GetWorldBoundsZ(const engine::Mesh& mesh, const engine::Transform& meshTransform) {
    return {OverWorldVertices(mesh, meshTransform, kInf, [](float m, glm::vec4 p) { return std::min(m, p.z); }),
            OverWorldVertices(mesh, meshTransform, -kInf, [](float m, glm::vec4 p) { return std::max(m, p.z); })};
}

namespace detail {
glm::vec3 CameraWorldToScreenPoint(const engine::Camera& camera, glm::vec3 world) { return camera.WorldToScreenPoint(world); }
glm::vec3 CameraViewportToWorldPoint(const engine::Camera& camera, glm::vec3 viewport) {
    return camera.ViewportToWorldPoint(viewport);
}
// Yields null when the camera object is not also a CanvasCamera; WorldToCanvasPosition then falls
// back to the canvas's own camera. The pointer refers to the same object, so it lives only as long
// as the camera.
const engine::CanvasCamera* CameraAsCanvasCamera(const engine::Camera& camera) {
    return dynamic_cast<const engine::CanvasCamera*>(&camera);
}
}  // namespace detail

}  // namespace Varnel
