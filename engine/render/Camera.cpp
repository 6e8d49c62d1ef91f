/*
 * Keeps the list of enabled cameras and does the matrix and coordinate arithmetic for one camera.
 * Enabling and disabling maintain the list, which the static look-ups walk, leaving out cameras
 * that are being destroyed. The conversions build on one another: the pixel rect gives the aspect,
 * the aspect shapes the projection, and projection and view together map points between world and
 * screen. A value set by hand replaces the computed one at its step, and what is derived from that
 * step follows. Nothing computed is cached, so a changed setting shows in the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Holds plain pointers and owns no camera, so a camera must be taken out before its memory goes;
// OnDisable and the destructor both see to that.
struct CameraState {
    std::vector<Camera*> enabled;  // creation order
    CameraNotice preCullAll;
    CameraNotice postRenderAll;
};
CameraState& S() {
    // Left alive at exit: cameras leave it from their destructors, also during shut-down.
    static CameraState* s = new CameraState();
    return *s;
}

// Erasing a camera that is not listed does nothing, so the destructor may call this again after
// OnDisable.
void Forget(Camera* c) { std::erase(S().enabled, c); }

}  // namespace

void CameraNotice::Send(Camera& camera) const {
    // The loop runs over a copy because a listener may call Add, Remove or Clear on this same
    // notice, which would invalidate iterators into listeners_.
    const auto snapshot = listeners_;
    for (const auto& [id, fn] : snapshot) {
        try {
            fn(camera);
        } catch (...) {
            Log::Exception(std::current_exception(), &camera);
        }
    }
}

Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
    auto& list = S().enabled;
    if (std::find(list.begin(), list.end(), this) != list.end()) return;
    // Finds the first camera created later and goes in front of it, so re-enabling restores the
    // old place: with orders 3 and 7 listed, 5 lands between them. main() depends on this order.
    auto at = std::find_if(list.begin(), list.end(), [this](Camera* c) { return c->creationOrder() > creationOrder(); });
    list.insert(at, this);
    RenderModule::EnsureFrameHooks();
}

void Camera::OnDisable() { Forget(this); }

CameraNotice& Camera::onPreCullAll() { return S().preCullAll; }
CameraNotice& Camera::onPostRenderAll() { return S().postRenderAll; }

Camera* Camera::main() {
    for (Camera* c : S().enabled)
        if (!c->isDestroying() && c->gameObject()->CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    CollectAllCameras(out);
    return out;
}

void Camera::CollectAllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : S().enabled)
        if (!c->isDestroying()) out.push_back(c);
}

int Camera::allCamerasCount() {
    int n = 0;
    for (Camera* c : S().enabled)
        if (!c->isDestroying()) ++n;
    return n;
}

Camera* Camera::current() { return RenderModule::currentCamera(); }

void Camera::Render() { RenderModule::RenderCamera(*this); }

// Cuts the edges rather than the size: on a target 800 wide, x = -0.25 with width 0.5 runs from 0
// to 0.25 and gives pixels 0 to 200. A negative width or height ends as zero, since the far edge
// is never put before the near one.
Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (targetTexture) {
        w = static_cast<float>(targetTexture->width());
        h = static_cast<float>(targetTexture->height());
    }
    // The viewport is cut to the target, as a rect partly off screen draws only its visible part.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return Rect::MinMax(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

// Adds a half before cutting off the fraction, which rounds to the nearest pixel: 199.6 gives 200,
// where a bare cast would give 199.
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width + 0.5f); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height + 0.5f); }

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    const Rect r = pixelRect();
    // An empty rect answers 1 to avoid a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// A matrix set by hand wins outright; field of view, size, clip planes and aspect then have no
// effect. Otherwise orthographicSize is half the height, so size 5 at aspect 2 shows 10 units to
// either side and 5 up and down.
glm::mat4 Camera::projectionMatrix() const {
    if (projection_) return *projection_;
    const float a = aspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                          nearClipPlane, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    if (view_) return *view_;
    const Transform* t = transform();
    // Scale is not part of a camera's view; z flips because camera space looks down -z.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // Objects face along +z, so the flip puts what is in front at negative z: a point 5 units
    // ahead of the camera gets view z -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::cullingMatrix() const {
    if (culling_) return *culling_;
    return projectionMatrix() * worldToCameraMatrix();
}

// For a rect starting at x = 400 and 400 wide, screen x 600 gives 0.5. An empty rect gives 0
// instead of dividing by zero, and z passes through as the distance.
glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    if (std::abs(clip.w) < 1e-12f) clip.w = 1e-12f;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const Rect r = pixelRect();
    // Depth comes from view space, not from the clip result, so it is in world units and is
    // negative for a point behind the camera.
    return {r.x + (ndc.x + 1.0f) * 0.5f * r.width, r.y + (ndc.y + 1.0f) * 0.5f * r.height, -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const Rect r = pixelRect();
    const float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    const float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    const glm::mat4 inverseProjection = glm::inverse(projectionMatrix());
    // The points under the pixel on the near and far planes lie on one line in camera space
    // (through the eye for perspective, parallel to the axis for orthographic); walk it to the depth.
    glm::vec4 nearPoint = inverseProjection * glm::vec4(nx, ny, -1.0f, 1.0f);
    // The inverse of a perspective matrix gives points with w other than 1, so both are divided by
    // w before their z can be compared.
    glm::vec4 farPoint = inverseProjection * glm::vec4(nx, ny, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const float span = farPoint.z - nearPoint.z;
    // View z is minus the distance, hence the sign. With planes at 0.3 and 1000, distance 10 gives
    // (-10 + 0.3) / -999.7, about 0.0097. The result is not clamped, so distances outside the
    // planes continue along the same line.
    const float t = std::abs(span) > 1e-12f ? (-screen.z - nearPoint.z) / span : 0.0f;
    const glm::vec4 view = nearPoint + (farPoint - nearPoint) * t;
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(glm::vec3(view), 1.0f));
}

// The z of the argument is ignored; both points use the clip distances. Taking two points on the
// pixel's line serves perspective and orthographic cameras alike, as the start need not be the
// eye.
Ray Camera::ScreenPointToRay(glm::vec3 screen) const {
    const glm::vec3 from = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    const glm::vec3 to = ScreenToWorldPoint({screen.x, screen.y, farClipPlane});
    return Ray(from, to - from);
}

}  // namespace engine
