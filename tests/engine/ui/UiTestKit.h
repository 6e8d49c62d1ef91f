/*
 * Gives UI tests a known starting state and a way to see which handlers ran. The recorder
 * components turn each pointer callback into a string in one shared list, which a test compares
 * with the order it expects. UiFixture empties that list and sets the screen and frame time before
 * a test, then clears the scene after it. Its builders stack up: a button is an image, which is a
 * box placed under a parent.
 */
#pragma once
// Shared pieces of the canvas UI tests: a fixture with an 800 x 600 screen, builders for boxes on a
// canvas, recording handlers and a fake camera.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UI.h"

namespace uitest {

using engine::Button;
using engine::Canvas;
using engine::CanvasCamera;
using engine::Component;
using engine::EventSystem;
using engine::Frame;
using engine::GraphicRaycaster;
using engine::Image;
using engine::IBeginDragHandler;
using engine::IDragHandler;
using engine::IDropHandler;
using engine::IEndDragHandler;
using engine::IInitializePotentialDragHandler;
using engine::IPointerClickHandler;
using engine::IPointerDownHandler;
using engine::IPointerEnterHandler;
using engine::IPointerExitHandler;
using engine::IPointerUpHandler;
using engine::IScrollHandler;
using engine::Loop;
using engine::PointerEventData;
using engine::PointerInputModule;
using engine::RaycastResult;
using engine::RectTransform;
using engine::SceneManager;
using engine::SceneObject;

// A static inside an inline function is one object for the whole program, so each test source that
// includes this header sees the same list. It outlives single tests, which is why SetUp clears it.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Entries read "object:event", for example "Play:down". The name is taken at the time of the call,
// so objects need distinct names to be told apart.
inline void Record(const Component* c, const std::string& what) { Events().push_back(c->gameObject()->name() + ":" + what); }

class ClickRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { Record(this, "down"); }
    void OnPointerUp(PointerEventData&) override { Record(this, "up"); }
    // The click count is part of the entry: a second click in a row that is counted as 2 gives
    // "click2".
    void OnPointerClick(PointerEventData& e) override { Record(this, "click" + std::to_string(e.clickCount)); }
};

class HoverRecorder : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Record(this, "enter"); }
    void OnPointerExit(PointerEventData&) override { Record(this, "exit"); }
};

class DragRecorder : public Component,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData&) override { Record(this, "potential"); }
    void OnBeginDrag(PointerEventData&) override { Record(this, "begin"); }
    void OnDrag(PointerEventData&) override { Record(this, "drag"); }
    void OnEndDrag(PointerEventData&) override { Record(this, "end"); }
};

class DropRecorder : public Component, public IDropHandler {
public:
    void OnDrop(PointerEventData&) override { Record(this, "drop"); }
};

class ScrollRecorder : public Component, public IScrollHandler {
public:
    void OnScroll(PointerEventData& e) override {
        // The cast drops the fraction towards zero: -1 gives "scroll-1", but 0.5 gives "scroll0".
        Record(this, "scroll" + std::to_string(static_cast<int>(e.scrollDelta.y)));
    }
};

// An orthographic camera looking along +z from `position`, `height` world units tall on an 800 x 600
// screen, with no rotation.
class FakeCamera : public Component, public CanvasCamera {
public:
    glm::vec3 position{0.0f, 0.0f, -10.0f};
    float height = 6.0f;
    float depth = 0.0f;
    // 6 / 600 = 0.01 units by default. It is worked out on each call, so it follows a change of
    // height or screen size.
    float UnitsPerPixel() const { return height / Canvas::screenSize().y; }
    // Rays are parallel; the pixel moves the origin, not the direction. Pixel (500, 300) is 100
    // right of the centre, so its ray starts at (1, 0, -10).
    Ray ScreenPointToRay(glm::vec2 p) const override {
        const glm::vec2 centred = p - Canvas::screenSize() * 0.5f;
        return {position + glm::vec3(centred * UnitsPerPixel(), 0.0f), {0.0f, 0.0f, 1.0f}};
    }
    // The inverse of ScreenPointToRay, with the distance in front of the camera as z: the world
    // point (1, 0, 0) gives (500, 300, 10).
    glm::vec3 WorldToScreenPoint(glm::vec3 w) const override {
        const glm::vec2 xy = glm::vec2(w - position) / UnitsPerPixel() + Canvas::screenSize() * 0.5f;
        return {xy, w.z - position.z};
    }
    ScreenPlane ScreenPlaneAt(float distance) const override {
        // glm::quat takes w first, so this is the identity rotation. The scale does not depend on
        // distance because the view is orthographic.
        return {position + glm::vec3(0.0f, 0.0f, distance), glm::quat(1, 0, 0, 0), UnitsPerPixel()};
    }
    float cameraDepth() const override { return depth; }
    float farClipPlane() const override { return 1000.0f; }
};

class UiFixture : public ::testing::Test {
protected:
    // A fixture that overrides this must call it first, as later set-up relies on the reset state.
    // The fixed frame time keeps timing independent of the machine's speed.
    void SetUp() override {
        Loop::ResetForTests();
        Loop::SetFixedFrameTime(0.1);
        Canvas::SetScreenSize({800.0f, 600.0f});
        Events().clear();
    }
    // Runs even after a failed assertion, so one test's objects do not reach the next. The flush
    // comes last to take in what the reset leaves waiting for destruction.
    void TearDown() override {
        SceneManager::ResetAll();
        Frame::FlushDestroyed();
    }

    // An overlay canvas over the whole screen, with a raycaster.
    static SceneObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        SceneObject* o = SceneObject::Create(name);
        Canvas* c = o->AddComponent<Canvas>();
        c->setSortingOrder(sortingOrder);
        o->AddComponent<GraphicRaycaster>();
        return o;
    }

    // A box under `parent`, its centre `centre` from the parent's lower left corner.
    static SceneObject* MakeBox(SceneObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        RectTransform* rt = RectTransform::Of(o);
        // With both anchors on one point the parent's size adds nothing, so sizeDelta is the box's
        // real size. A centre of (400, 300) and a size of (100, 50) cover 350..450 by 275..325.
        rt->setAnchorMin({0.0f, 0.0f});
        rt->setAnchorMax({0.0f, 0.0f});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(centre);
        return o;
    }

    static SceneObject* MakeImage(SceneObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
        SceneObject* o = MakeBox(parent, name, centre, size);
        o->AddComponent<Image>();
        return o;
    }

    static SceneObject* MakeButton(SceneObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                                   int* clicks = nullptr) {
        SceneObject* o = MakeImage(parent, name, centre, size);
        Button* b = o->AddComponent<Button>();
        // The lambda keeps the pointer, so the counter must live as long as the button can be
        // clicked. Without a counter no listener is added.
        if (clicks) b->onClick().AddListener([clicks] { ++*clicks; });
        return o;
    }

    // An event system with a pointer module; the first one made becomes current.
    static PointerInputModule* MakeEventSystem(const std::string& name = "EventSystem") {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<EventSystem>();
        return o->AddComponent<PointerInputModule>();
    }

    // Needs a current event system, so call MakeEventSystem first. Names come in the order
    // RaycastAll returns them, and a hit without an object shows as "?".
    static std::vector<std::string> HitNames(glm::vec2 point) {
        std::vector<RaycastResult> results;
        PointerEventData data(EventSystem::current());
        data.position = point;
        EventSystem::current()->RaycastAll(data, results);
        std::vector<std::string> names;
        for (const RaycastResult& r : results) names.push_back(r.gameObject ? r.gameObject->name() : "?");
        return names;
    }
};

// Each component must differ by less than eps. A failure is reported at the line below, not at the
// caller's, so callers that loop should add a SCOPED_TRACE.
inline void ExpectNear(glm::vec2 a, glm::vec2 b, float eps = 1e-3f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

inline void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace uitest
