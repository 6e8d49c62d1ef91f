#pragma once
// A camera component: what to clear, what to draw (culling mask over object layers), how to
// project it (perspective or orthographic) and where (viewport rect of the screen or of a target
// texture). Cameras render every frame in the Draw phase, by ascending depth (equal depths in
// creation order), each one: before-cull notices, clear, culled and sorted renderers, after-render
// notices.
// Coordinates: screen points in pixels from the bottom-left of the screen (or target), viewport
// points 0..1 over the camera's rect; the z of a screen or viewport point is the distance in world
// units in front of the camera, along its forward axis.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/CameraNotice.h"
#include "engine/render/Color.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Serialised settings.
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0, 0, 1, 1};          // normalised viewport
    float depth = 0.0f;
    std::shared_ptr<RenderTexture> targetTexture;  // none: the screen

    // Width over height of the pixel rect, unless set.
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // OpenGL conventions: camera space looks down -z, clip space -w..w.
    glm::mat4 projectionMatrix() const;
    void setProjectionMatrix(const glm::mat4& m) { projection_ = m; }
    void ResetProjectionMatrix() { projection_.reset(); }
    glm::mat4 worldToCameraMatrix() const;
    void setWorldToCameraMatrix(const glm::mat4& m) { view_ = m; }
    void ResetWorldToCameraMatrix() { view_.reset(); }
    glm::mat4 cameraToWorldMatrix() const { return glm::inverse(worldToCameraMatrix()); }
    // Projection x view unless set; culling uses it.
    glm::mat4 cullingMatrix() const;
    void setCullingMatrix(const glm::mat4& m) { culling_ = m; }
    void ResetCullingMatrix() { culling_.reset(); }

    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const { return ScreenToWorldPoint(ViewportToScreenPoint(viewport)); }
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(glm::vec3 screen) const;
    Ray ScreenPointToRay(glm::vec2 screen) const { return ScreenPointToRay(glm::vec3(screen, 0.0f)); }
    Ray ViewportPointToRay(glm::vec3 viewport) const { return ScreenPointToRay(ViewportToScreenPoint(viewport)); }

    // Notices of this camera, then the ones of every camera.
    CameraNotice onPreCull;
    CameraNotice onPostRender;
    static CameraNotice& onPreCullAll();
    static CameraNotice& onPostRenderAll();

    // The first enabled camera on an active object tagged "MainCamera" (creation order); nullptr.
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();
    // The same, into `out` (cleared first): the draw phase reuses its storage.
    static void CollectAllCameras(std::vector<Camera*>& out);
    static int allCamerasCount();
    // The camera rendering right now; nullptr outside a camera's render.
    static Camera* current();

    // Renders this camera now, outside the frame's pass.
    void Render();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    friend class RenderModule;
    std::optional<float> aspect_;
    std::optional<glm::mat4> projection_;
    std::optional<glm::mat4> view_;
    std::optional<glm::mat4> culling_;
};

}  // namespace engine
