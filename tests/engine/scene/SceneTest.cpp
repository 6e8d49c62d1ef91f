/*
 * Builds small object trees and checks what the scene promises about them: how transforms combine,
 * which handles empty on destruction, when component hooks and delayed calls run, and which
 * component a look-up by type returns. Each test starts from a reset loop whose frames last a
 * fixed 0.1 s, so timed behaviour is checked by counting RunFrame calls. Objects go into the
 * active scene unless they are moved to the survivors, and what a test leaves behind is destroyed
 * in TearDown. Several tests depend on the order in which objects or components were added, since
 * that order decides which is visited or found first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

using engine::SceneObject;
using engine::Transform;

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        // Set after the reset and relied on by the delayed-call test, whose waits are worked out
        // in steps of 0.1 s.
        engine::Loop::SetFixedFrameTime(0.1);
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
};

// Compares each axis on its own with an absolute tolerance, as rotations through sines and cosines
// rarely give exact values. Suited to the small coordinates used here; far larger ones would need
// a wider eps.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                         << b.y << "," << b.z;
}

TEST_F(SceneFixture, EulerAnglesTurnForwardAsTheTrackExpects) {
    // Forward and up together pin down a rotation; forward alone would miss a roll, as the last
    // case shows.
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 up;
    };
    // A negative x angle lifts forward: -30 gives (0, sin 30, cos 30) = (0, 0.5, 0.866). Pitch
    // applies before yaw, so a further turn of 90 swings that z part onto x and leaves the height
    // alone: (0.866, 0.5, 0).
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},                 // junction turn right
        {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},               // junction turn left
        {{-30, 0, 0}, {0, 0.5f, 0.8660254f}, {0, 0.8660254f, -0.5f}},  // ramp going up
        {{-30, 90, 0}, {0.8660254f, 0.5f, 0}, {-0.5f, 0.8660254f, 0}},  // ramp after a right turn
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},                // roll keeps forward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        const glm::quat q = Transform::EulerToQuat(c.euler);
        ExpectNear(q * glm::vec3(0, 0, 1), c.forward);
        ExpectNear(q * glm::vec3(0, 1, 0), c.up);
        // Euler angles read back describe the same rotation.
        const glm::quat back = Transform::EulerToQuat(Transform::QuatToEuler(q));
        // Compared through the turned axes, not the numbers, because different angle triples, and
        // a quaternion and its negative, can stand for one rotation.
        ExpectNear(back * glm::vec3(0, 0, 1), c.forward);
        ExpectNear(back * glm::vec3(0, 1, 0), c.up);
    }
}

TEST_F(SceneFixture, ReparentKeepsWorldPoseOrLocalValues) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setEulerAngles({0, 90, 0});
    parent->transform()->setLocalScale({2, 2, 2});
    SceneObject* a = SceneObject::Create("a");
    a->transform()->setPosition({10, 0, 4});
    a->transform()->SetParent(parent->transform(), true);
    ExpectNear(a->transform()->position(), {10, 0, 4});
    // Keeping the world size under a parent scaled by 2 means the local scale had to become one
    // half.
    ExpectNear(a->transform()->lossyScale(), {1, 1, 1});
    // The world offset from the parent is (0, 0, 4). A parent turned right has its own x axis
    // along world -z, so that is -4 along x, and halving for the scale gives -2.
    ExpectNear(a->transform()->localPosition(), {-2, 0, 0});

    SceneObject* b = SceneObject::Create("b");
    b->transform()->setLocalPosition({0, 0, 1});
    b->transform()->SetParent(parent->transform(), false);
    ExpectNear(b->transform()->position(), {12, 0, 0});  // 1 m forward of a parent turned right, scaled 2
    EXPECT_EQ(parent->transform()->Find("b"), b->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1u);
}

TEST_F(SceneFixture, NegativeScaleMirrorsPoints) {
    SceneObject* o = SceneObject::Create("mirror");
    o->transform()->setLocalScale({-1, 1, 1});
    ExpectNear(o->transform()->TransformPoint({1, 2, 3}), {-1, 2, 3});
    ExpectNear(o->transform()->InverseTransformPoint({-1, 2, 3}), {1, 2, 3});
}

TEST_F(SceneFixture, DestroyImmediateEmptiesHandlesOfTheWholeTree) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child");
    child->transform()->SetParent(root->transform());
    engine::Ref<SceneObject> rootRef(root), childRef(child);
    engine::Ref<Transform> childTransform(child->transform());
    // Noted now, as the child cannot be asked once it is destroyed.
    const engine::InstanceId childId = child->GetInstanceID();
    const std::size_t before = engine::Object::LiveCount();
    SceneObject::DestroyImmediate(root);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(engine::Object::LiveCount(), before - 4);  // two objects, two transforms
    // A new object never reuses a handle that was given out before.
    SceneObject* fresh = SceneObject::Create("fresh");
    EXPECT_FALSE(rootRef);
    // Ids must keep rising past those of destroyed objects; otherwise an old handle could come to
    // point at a new object.
    EXPECT_GT(fresh->GetInstanceID(), childId);
}

// A tree destroyed from the middle of the scene takes exactly its own objects out; the rest of the
// scene keep their creation order and the survivors' scene is untouched.
TEST_F(SceneFixture, DestroyingATreeLeavesTheRestOfItsSceneInOrder) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    SceneObject* before = SceneObject::Create("before");
    SceneObject* doomed = SceneObject::Create("doomed");
    SceneObject* between = SceneObject::Create("between");
    // Made after between, so the seven doomed objects (one root, three children, three
    // grandchildren) do not sit side by side in the scene's list, and removal has to close more
    // than one gap.
    for (int i = 0; i < 3; ++i) {
        SceneObject* child = SceneObject::Create("doomed child");
        child->transform()->SetParent(doomed->transform());
        SceneObject::Create("grandchild")->transform()->SetParent(child->transform());
    }
    SceneObject* after = SceneObject::Create("after");
    SceneObject* kept = SceneObject::Create("kept");
    SceneObject::DontDestroyOnLoad(kept);
    // Counted after kept has moved over, which is also why kept is missing from the list expected
    // of the active scene below.
    const std::size_t survivors = engine::SceneManager::SurvivorScene()->objects().size();

    SceneObject::DestroyImmediate(doomed);

    std::vector<SceneObject*> left;
    for (const auto& o : scene->objects()) left.push_back(o.get());
    EXPECT_EQ(left, (std::vector<SceneObject*>{before, between, after}));
    EXPECT_EQ(engine::SceneManager::SurvivorScene()->objects().size(), survivors);
    EXPECT_EQ(SceneObject::Find("kept"), kept);
    EXPECT_EQ(SceneObject::Find("doomed child"), nullptr);
    EXPECT_EQ(SceneObject::Find("grandchild"), nullptr);
}

// Hooks run while a tree comes active may change the tree: a part they switch off or move under an
// inactive parent gets no OnEnable, though it was active when the activation began.
class SwitchesOff : public engine::Component {
public:
    SceneObject* off = nullptr;
    SceneObject* moved = nullptr;
    Transform* under = nullptr;
    // Runs in the middle of root's activation, so both calls change the tree while it is being
    // walked. Either pointer may be null to leave that change out.
    void OnEnable() override {
        if (off) off->SetActive(false);
        if (moved) moved->transform()->SetParent(under);
    }
};
class CountsEnables : public engine::Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

TEST_F(SceneFixture, APartAHookSwitchesOffDuringActivationIsNotEnabled) {
    SceneObject* root = SceneObject::Create("root");
    // Switched off before anything is attached, so adding the components below enables nothing and
    // the counters start from zero.
    root->SetActive(false);
    // Attached ahead of the parts so that its hook runs before they are reached; placed after
    // them, it would act too late to stop their OnEnable.
    SceneObject* first = SceneObject::Create("first");
    first->transform()->SetParent(root->transform());
    auto* hook = first->AddComponent<SwitchesOff>();
    CountsEnables* counters[3];
    SceneObject* parts[3];
    for (int i = 0; i < 3; ++i) {
        parts[i] = SceneObject::Create("part");
        parts[i]->transform()->SetParent(root->transform());
        counters[i] = parts[i]->AddComponent<CountsEnables>();
    }
    SceneObject* shelf = SceneObject::Create("shelf");
    shelf->SetActive(false);
    hook->off = parts[0];
    hook->moved = parts[1];
    hook->under = shelf->transform();

    root->SetActive(true);

    EXPECT_EQ(counters[0]->enables, 0) << "switched off by the hook";
    EXPECT_EQ(counters[1]->enables, 0) << "moved under an inactive parent by the hook";
    EXPECT_EQ(counters[2]->enables, 1);
    // The moved part was never switched off itself. It is inactive only through shelf, so the
    // state of its parents has to be looked at again after the hook.
    EXPECT_FALSE(counters[1]->isActiveAndEnabled());
}

TEST_F(SceneFixture, SurvivorsOutliveSceneReplacement) {
    SceneObject* keep = SceneObject::Create("keep");
    SceneObject::DontDestroyOnLoad(keep);
    // The second object is a control: made in the same scene but not marked to survive, it must go
    // with the replaced scene.
    engine::Ref<SceneObject> keepRef(keep), goneRef(SceneObject::Create("gone"));
    engine::SceneManager::ReplaceScenes("Next", "Scenes/Next.scene");
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(SceneObject::Find("keep"), keep);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Next");
}

class Delayed : public engine::Component {
public:
    int calls = 0;
    // Ties the text "Fire" to the call. Invoke and IsInvoking go by that same text, so the
    // spelling has to match.
    Delayed() { RegisterMethod("Fire", [this] { ++calls; }); }
};

TEST_F(SceneFixture, InvokeRunsInALaterFrameHeldAtTimeScaleZeroAndDroppedWhenDisabled) {
    auto* d = SceneObject::Create("d")->AddComponent<Delayed>();
    d->Invoke("Fire", 0.0f);
    EXPECT_EQ(d->calls, 0) << "never inside the call";
    engine::Loop::RunFrame();
    EXPECT_EQ(d->calls, 1);

    d->Invoke("Fire", 0.25f);
    engine::Time::setTimeScale(0.0f);
    // Ten frames would be 1 s at normal scale, four times the wait, so a delay counted in unscaled
    // time would have fired here.
    for (int i = 0; i < 10; ++i) engine::Loop::RunFrame();
    EXPECT_EQ(d->calls, 1) << "scaled time is frozen";
    engine::Time::setTimeScale(1.0f);
    engine::Loop::RunFrame();  // 0.15 s left
    engine::Loop::RunFrame();  // 0.05 s left
    EXPECT_EQ(d->calls, 1);
    // The third frame takes the remaining 0.05 s past zero, and the call runs exactly once.
    engine::Loop::RunFrame();
    EXPECT_EQ(d->calls, 2);

    d->Invoke("Fire", 0.1f);
    // Enabled again at once, so a call that was merely held back while disabled would still run.
    // Five frames are well past its 0.1 s, and the count must not move.
    d->setEnabled(false);
    d->setEnabled(true);
    for (int i = 0; i < 5; ++i) engine::Loop::RunFrame();
    EXPECT_EQ(d->calls, 2) << "a disable drops the pending call";
    EXPECT_FALSE(d->IsInvoking("Fire"));
}

// Look-up by type: a base or an interface finds the first component that is one, exact types and
// bases alike, whichever is asked first.
class Marker {
public:
    virtual ~Marker() = default;
};
class Shape : public engine::Component {};
class Circle : public Shape, public Marker {};
class Square : public Shape {};
class Tagged : public engine::Component, public Marker {};

TEST_F(SceneFixture, ComponentLookUpByTypeFindsExactTypesBasesAndInterfaces) {
    SceneObject* o = SceneObject::Create("o");
    auto* square = o->AddComponent<Square>();
    auto* circle = o->AddComponent<Circle>();
    auto* tagged = o->AddComponent<Tagged>();
    struct Case {
        const char* name;
        std::function<const void*()> find;
        const void* expected;
    };
    // Results are compared as untyped addresses, so each expected pointer must already be of the
    // type asked for: the Marker part of a Circle need not start where the Circle does, hence the
    // cast. The transform answers for the component base because it is first in the list.
    const Case cases[] = {
        {"exact type", [&] { return static_cast<const void*>(o->GetComponent<Circle>()); }, circle},
        {"base of two: the first", [&] { return static_cast<const void*>(o->GetComponent<Shape>()); }, square},
        {"interface: the first that has it", [&] { return static_cast<const void*>(o->GetComponent<Marker>()); },
         static_cast<Marker*>(circle)},
        {"the component base", [&] { return static_cast<const void*>(o->GetComponent<engine::Component>()); },
         o->transform()},
        {"a type nobody has", [&] { return static_cast<const void*>(o->GetComponent<Delayed>()); }, nullptr},
    };
    // Twice: the second round answers from what the first learnt about these types.
    for (int round = 0; round < 2; ++round)
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (round ? " (again)" : ""));
            EXPECT_EQ(k.find(), k.expected);
        }
    // Asking for all of a type keeps the order of adding and leaves out the ones that do not
    // match.
    EXPECT_EQ(o->GetComponents<Marker>(), (std::vector<Marker*>{circle, tagged}));
    EXPECT_EQ(o->GetComponents<Shape>(), (std::vector<Shape*>{square, circle}));

    SceneObject::DestroyImmediate(square);
    // Square was the answer for Shape until now, so what is remembered about a type must not be
    // the component found.
    EXPECT_EQ(o->GetComponent<Shape>(), circle) << "a destroyed component is not found";
    SceneObject* other = SceneObject::Create("other");
    EXPECT_EQ(other->GetComponent<Marker>(), nullptr);
    // Added after a miss on this same object, so a look-up that found nothing must not be
    // remembered as a lasting no.
    other->AddComponent<Tagged>();
    EXPECT_NE(other->GetComponent<Marker>(), nullptr) << "what was learnt of a type holds on other objects";
}

}  // namespace
