// Components live in slabs of their size: memory is handed out again after a destroy, slots of
// every size and alignment stay apart and aligned, and the frame's walks are not fooled by a new
// component taking the slot of one destroyed during the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AsanPoison.h"
#include "engine/loop/Loop.h"
#include "engine/scene/ComponentMemory.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"


namespace {

using engine::Component;
using engine::ComponentMemory;
using engine::SceneObject;

std::vector<std::string>* gCalls = nullptr;

// A component of `Bytes` bytes of payload and the given alignment, which fills its payload with a
// pattern of its own and can tell whether anything else wrote over it.
template <std::size_t Bytes, std::size_t Align = alignof(std::max_align_t)>
class alignas(Align) Filled : public Component {
public:
    Filled() { std::memset(payload, Pattern(), Bytes); }
    bool Intact() const {
        return std::all_of(payload, payload + Bytes, [this](unsigned char b) { return b == Pattern(); });
    }
    unsigned char Pattern() const { return static_cast<unsigned char>(GetInstanceID() * 37 + 11); }
    unsigned char payload[Bytes];
};

// One kind of each, from smaller than the base to larger than any slab, and over-aligned ones.
using Small = Filled<4>;
using Medium = Filled<56>;
using Odd = Filled<200>;
using Wide = Filled<24, 64>;
using WideAndLarge = Filled<300, 64>;
using Huge = Filled<ComponentMemory::kLargest>;

// Records its step hooks under a name, and runs what a test gives it from Update.
class Walker : public Component {
public:
    std::string name;
    std::function<void(Walker&)> onUpdate;
    void Update() override {
        gCalls->push_back(name + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { gCalls->push_back(name + ".LateUpdate"); }
    // Room that sets its size apart from the other kinds here, which share slabs by size.
    unsigned char spare[8]{};
};
static_assert(sizeof(Walker) != sizeof(Small) && sizeof(Walker) != sizeof(Medium) && sizeof(Walker) != sizeof(Odd) &&
              sizeof(Walker) != sizeof(Wide) && sizeof(Walker) != sizeof(WideAndLarge) &&
              sizeof(Walker) != sizeof(SceneObject));

class ComponentMemoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(0.1);
        gCalls = &calls;
        slotsBefore = ComponentMemory::SlotsInUse();
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        gCalls = nullptr;
        EXPECT_EQ(ComponentMemory::SlotsInUse(), slotsBefore) << "every slot is given back with its component";
    }
    Walker* MakeWalker(SceneObject* o, std::string name) {
        auto* w = o->AddComponent<Walker>();
        w->name = std::move(name);
        return w;
    }
    std::vector<std::string> calls;
    std::size_t slotsBefore = 0;
};

bool Poisoned(const void* p) {
#ifdef BRIVO_ASAN
    return __asan_address_is_poisoned(p) != 0;
#else
    (void)p;
    return false;
#endif
}

TEST_F(ComponentMemoryFixture, ADestroyedComponentsSlotIsPoisonedUntilTheNextOfItsSizeTakesIt) {
    SceneObject* o = SceneObject::Create("o");
    Medium* first = o->AddComponent<Medium>();
    const void* slot = first;
    const engine::Ref<Medium> firstRef(first);
    SceneObject::DestroyImmediate(first);
    EXPECT_FALSE(firstRef);
#ifdef BRIVO_ASAN
    EXPECT_TRUE(Poisoned(slot));
    EXPECT_TRUE(Poisoned(static_cast<const unsigned char*>(slot) + sizeof(Medium) - 1));
#endif
    // Another size does not take it; the next of its size does, whole and working.
    Odd* other = o->AddComponent<Odd>();
    EXPECT_NE(static_cast<const void*>(other), slot);
    Medium* again = o->AddComponent<Medium>();
    EXPECT_EQ(static_cast<const void*>(again), slot);
    EXPECT_FALSE(Poisoned(slot));
    EXPECT_TRUE(again->Intact());
    EXPECT_FALSE(firstRef) << "the old handle does not resolve to the component now in its slot";
    EXPECT_EQ(o->GetComponent<Medium>(), again);
}

#ifdef BRIVO_ASAN
TEST_F(ComponentMemoryFixture, ReadingAComponentThroughAPointerKeptPastItsDestroyIsCaught) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            SceneObject* o = SceneObject::Create("o");
            Medium* stale = o->AddComponent<Medium>();
            SceneObject::DestroyImmediate(o);
            volatile unsigned char b = stale->payload[0];
            (void)b;
        },
        "use-after-poison");
}
#endif

TEST_F(ComponentMemoryFixture, ThousandsOfMixedSizesStayAlignedApartAndUnwrittenThroughRoundsOfDestroys) {
    struct Made {
        Component* c;
        std::size_t size;
        std::size_t align;
        std::function<bool()> intact;
    };
    std::vector<Made> made;
    std::vector<engine::Ref<Component>> refs;
    const auto add = [&](SceneObject* o, std::size_t kind) {
        const auto one = [&]<class T>(T* c) {
            made.push_back({c, sizeof(T), alignof(T), [c] { return c->Intact(); }});
            refs.emplace_back(c);
        };
        switch (kind % 6) {
            case 0: one(o->AddComponent<Small>()); break;
            case 1: one(o->AddComponent<Medium>()); break;
            case 2: one(o->AddComponent<Odd>()); break;
            case 3: one(o->AddComponent<Wide>()); break;
            case 4: one(o->AddComponent<WideAndLarge>()); break;
            case 5: one(o->AddComponent<Huge>()); break;
        }
    };
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        std::vector<std::pair<std::uintptr_t, std::uintptr_t>> spans;
        std::size_t bad = 0, misaligned = 0;
        for (std::size_t i = 0; i < made.size(); ++i) {
            if (!refs[i]) continue;
            const auto at = reinterpret_cast<std::uintptr_t>(made[i].c);
            spans.emplace_back(at, at + made[i].size);
            if (at % made[i].align != 0) ++misaligned;
            if (!made[i].intact()) ++bad;
        }
        std::sort(spans.begin(), spans.end());
        std::size_t overlapping = 0;
        for (std::size_t i = 1; i < spans.size(); ++i)
            if (spans[i].first < spans[i - 1].second) ++overlapping;
        EXPECT_EQ(misaligned, 0u);
        EXPECT_EQ(overlapping, 0u);
        EXPECT_EQ(bad, 0u) << "a component's memory was written by another";
    };

    std::vector<SceneObject*> objects;
    for (int i = 0; i < 600; ++i) {
        objects.push_back(SceneObject::Create("o"));
        for (std::size_t k = 0; k < 5; ++k) add(objects.back(), i + k * (i % 7));
    }
    check("made");
    // Every third object goes, and as many come back with other mixes, twice over.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = round; i < objects.size(); i += 3) {
            SceneObject::DestroyImmediate(objects[i]);
            objects[i] = SceneObject::Create("again");
            for (std::size_t k = 0; k < 4; ++k) add(objects[i], i * 5 + k + round);
        }
        check(round == 0 ? "remade once" : "remade twice");
    }
    // Each object's components are whole through a frame and still in its list.
    engine::Loop::RunFrame();
    check("after a frame");
}

TEST_F(ComponentMemoryFixture, ComponentsOfOneSizeMadeInARowLieSideBySideBetweenTheirObjects) {
    // Memory goes by size: a type as large as a transform, or as one the tests before let go of,
    // would share its slabs.
    static_assert(sizeof(Walker) != sizeof(engine::Transform));
    std::vector<Walker*> walkers;
    for (int i = 0; i < 64; ++i) walkers.push_back(MakeWalker(SceneObject::Create("o"), "w"));
    std::size_t apart = 0;
    for (std::size_t i = 1; i < walkers.size(); ++i) {
        const auto gap = reinterpret_cast<std::uintptr_t>(walkers[i]) - reinterpret_cast<std::uintptr_t>(walkers[i - 1]);
        if (gap != sizeof(Walker)) ++apart;
    }
    // A new slab may begin once in a run this long.
    EXPECT_LE(apart, 1u);
}

TEST_F(ComponentMemoryFixture, ASlotFreedDuringAWalkAndTakenAgainIsNeitherCalledForTheOldNorTheNewComponent) {
    SceneObject* o = SceneObject::Create("o");
    Walker* a = MakeWalker(o, "A");
    Walker* b = MakeWalker(o, "B");
    MakeWalker(o, "C");
    engine::Loop::RunFrame();  // Start hooks
    const void* bSlot = b;
    Walker* d = nullptr;
    a->onUpdate = [&](Walker&) {
        if (d) return;
        SceneObject::DestroyImmediate(b);
        d = MakeWalker(o, "D");  // takes B's slot, during the walk that has B still ahead
    };
    calls.clear();
    engine::Loop::RunFrame();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(static_cast<const void*>(d), bSlot);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}));
    calls.clear();
    engine::Loop::RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Update", "C.Update", "D.Update", "A.LateUpdate", "C.LateUpdate",
                                               "D.LateUpdate"}));
}

}  // namespace
