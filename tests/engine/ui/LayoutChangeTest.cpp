// The frame lays out only what changed: a steady frame brings no rect in line and rebuilds no
// layout, and a change deep in a tree reaches exactly the rects that depend on it.
#include <functional>
#include <optional>

#include "UiTestKit.h"
#include "tests/support/AllocationCounter.h"

namespace uitest {
namespace {

using engine::CanvasScaler;
using engine::HorizontalLayoutGroup;
using engine::LayoutElement;
using engine::LayoutRebuilder;
using engine::RenderMode;

// Canvas
//  ├─ Panel  stretched over the canvas
//  │   ├─ A  200 x 200 in the middle
//  │   │   └─ B  stretched, 10 in from each side of A
//  │   │       └─ L  40 x 40 in B's upper right corner
//  │   │           └─ M  stretched over L
//  │   └─ C  300 x 100, lower left corner at the panel's
//  └─ Group  400 x 100 row of G1, G2 (preferred 50 x 50)
class LayoutChange : public UiFixture {
public:  // the cases' steps reach into the tree
    static constexpr std::uint64_t kRects = 10;

    void Build(bool byCamera) {
        canvasObject = MakeCanvas("Canvas");
        canvas = canvasObject->GetComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();  // constant pixel size: factor 1
        if (byCamera) {
            camera = SceneObject::Create("Camera")->AddComponent<FakeCamera>();
            canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
            canvas->setWorldCamera(camera);
        }
        panel = Stretched(canvasObject, "Panel", {0.0f, 0.0f});
        a = MakeBox(panel, "A", {0.0f, 0.0f}, {200.0f, 200.0f});
        Anchor(a, {0.5f, 0.5f});
        b = Stretched(a, "B", {-20.0f, -20.0f});
        l = MakeBox(b, "L", {-20.0f, -20.0f}, {40.0f, 40.0f});
        Anchor(l, {1.0f, 1.0f});
        m = Stretched(l, "M", {0.0f, 0.0f});
        c = MakeBox(panel, "C", {150.0f, 50.0f}, {300.0f, 100.0f});
        group = MakeBox(canvasObject, "Group", {0.0f, 0.0f}, {400.0f, 100.0f});
        Anchor(group, {0.5f, 0.5f});
        auto* row = group->AddComponent<HorizontalLayoutGroup>();
        row->setChildForceExpandWidth(false);
        row->setChildForceExpandHeight(false);
        AddRowChild("G1");
        AddRowChild("G2");
        Loop::RunFrame();
        Loop::RunFrame();
    }

    SceneObject* AddRowChild(const std::string& name) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetParent(group->transform(), false);
        RectTransform::Of(o);
        auto* e = o->AddComponent<LayoutElement>();
        e->setPreferredWidth(50.0f);
        e->setPreferredHeight(50.0f);
        return o;
    }

    static SceneObject* Stretched(SceneObject* parent, const std::string& name, glm::vec2 sizeDelta) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        RectTransform* rt = RectTransform::Of(o);
        rt->setAnchorMin({0.0f, 0.0f});
        rt->setAnchorMax({1.0f, 1.0f});
        rt->setSizeDelta(sizeDelta);
        rt->setAnchoredPosition({0.0f, 0.0f});
        return o;
    }

    static void Anchor(SceneObject* o, glm::vec2 anchor) {
        RectTransform* rt = o->GetComponent<RectTransform>();
        rt->setAnchorMin(anchor);
        rt->setAnchorMax(anchor);
    }

    // Read without bringing anything in line, so only the frame's own work shows.
    static glm::vec2 Local(const SceneObject* o) { return glm::vec2(o->transform()->localPosition()); }

    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    FakeCamera* camera = nullptr;
    SceneObject *panel = nullptr, *a = nullptr, *b = nullptr, *l = nullptr, *m = nullptr, *c = nullptr;
    SceneObject* group = nullptr;
};

TEST_F(LayoutChange, ASteadyFrameBringsNoRectInLineAndRebuildsNoLayout) {
    for (const bool byCamera : {false, true}) {
        SCOPED_TRACE(byCamera ? "camera canvas" : "overlay canvas");
        Build(byCamera);
        const std::uint64_t synced = RectTransform::syncCount();
        const std::uint64_t rebuilt = LayoutRebuilder::rebuildCount();
        const glm::vec2 leaf = Local(l);
        for (int i = 0; i < 5; ++i) Loop::RunFrame();
        EXPECT_EQ(RectTransform::syncCount() - synced, 0u);
        EXPECT_EQ(LayoutRebuilder::rebuildCount() - rebuilt, 0u);
        ExpectNear(Local(l), leaf);
        TearDown();
        SetUp();
    }
}

TEST_F(LayoutChange, AChangeReachesTheRectsThatDependOnIt) {
    struct Case {
        const char* name;
        bool byCamera;
        std::function<void(LayoutChange&)> change;
        // Rects brought in line by the change and the frame after it (none given: the group places
        // its children through setters, which count too).
        std::optional<std::uint64_t> synced;
        std::uint64_t rebuilt;
        std::function<void(LayoutChange&)> check;
    };
    const Case cases[] = {
        {"a rect moved under another parent takes its place there, with its subtree", false,
         [](LayoutChange& f) { f.l->transform()->SetParent(f.c->transform(), false); }, 2, 0,
         [](LayoutChange& f) {
             // C's upper right corner is (150, 50) from its centre; L's centre 20 in from it.
             ExpectNear(Local(f.l), {130.0f, 30.0f});
             ExpectNear(Local(f.m), {0.0f, 0.0f});
         }},
        {"a rect value set deep in the tree reaches that subtree only", false,
         [](LayoutChange& f) { f.b->GetComponent<RectTransform>()->setSizeDelta({-40.0f, -40.0f}); }, 3, 0,
         [](LayoutChange& f) { ExpectNear(Local(f.l), {60.0f, 60.0f}); }},
        {"a new screen size reaches every rect", false,
         [](LayoutChange&) { Canvas::SetScreenSize({1000.0f, 600.0f}); }, kRects, 0,
         [](LayoutChange& f) {
             ExpectNear(Local(f.c), {-350.0f, -250.0f});
             ExpectNear(glm::vec2(f.canvasObject->transform()->position()), {500.0f, 300.0f});
         }},
        {"a moving camera moves the canvas and nothing inside it", true,
         [](LayoutChange& f) { f.camera->position.x += 1.0f; }, 1, 0,
         [](LayoutChange& f) {
             ExpectNear(f.canvasObject->transform()->position(), {1.0f, 0.0f, 90.0f});
             ExpectNear(Local(f.l), {70.0f, 70.0f});
         }},
        {"a child joining a layout group is laid out with the group", false,
         [](LayoutChange& f) { f.AddRowChild("G3"); }, std::nullopt, 1,
         [](LayoutChange& f) {
             const auto rows = f.group->transform()->children();
             ASSERT_EQ(rows.size(), 3u);
             EXPECT_GT(Local(rows[2]->gameObject()).x, Local(rows[1]->gameObject()).x);
             EXPECT_GT(Local(rows[1]->gameObject()).x, Local(rows[0]->gameObject()).x);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Build(k.byCamera);
        const std::uint64_t synced = RectTransform::syncCount();
        const std::uint64_t rebuilt = LayoutRebuilder::rebuildCount();
        k.change(*this);
        Loop::RunFrame();
        if (k.synced) {
            EXPECT_EQ(RectTransform::syncCount() - synced, *k.synced);
        }
        EXPECT_EQ(LayoutRebuilder::rebuildCount() - rebuilt, k.rebuilt);
        k.check(*this);
        const std::uint64_t settled = RectTransform::syncCount();
        Loop::RunFrame();
        EXPECT_EQ(RectTransform::syncCount(), settled) << "the frame after the change is steady again";
        TearDown();
        SetUp();
    }
}

TEST_F(LayoutChange, ALayoutRebuiltAgainOnceWarmAllocatesNothingAndPlacesItsChildrenAlike) {
    Build(false);
    auto* first = group->transform()->GetChild(0)->gameObject()->GetComponent<LayoutElement>();
    const SceneObject* second = group->transform()->GetChild(1)->gameObject();
    // A width set back and forth, as a label whose text comes and goes; the panel's rects are
    // marked too, so the rebuild has roots at two depths.
    const auto rebuild = [&](float width) {
        first->setPreferredWidth(width);
        LayoutRebuilder::MarkLayoutForRebuild(b->GetComponent<RectTransform>());
        LayoutRebuilder::RebuildMarked();
    };
    rebuild(80.0f);
    const glm::vec2 wide = Local(second);
    rebuild(50.0f);
    const glm::vec2 narrow = Local(second);
    EXPECT_NEAR(wide.x - narrow.x, 30.0f, 1e-3f) << "the second child moves with the first's width";
    for (const float width : {80.0f, 50.0f}) {
        SCOPED_TRACE(width);
        const std::uint64_t rebuilt = LayoutRebuilder::rebuildCount();
        long allocations = 0;
        {
            const allocation_counter::CountedAllocations counted;
            rebuild(width);
            allocations = counted.Count();
        }
        EXPECT_EQ(allocations, 0);
        EXPECT_GE(LayoutRebuilder::rebuildCount() - rebuilt, 1u);
        ExpectNear(Local(second), width == 80.0f ? wide : narrow);
    }
}

}  // namespace
}  // namespace uitest
