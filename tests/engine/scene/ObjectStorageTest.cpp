// What an object keeps beside its slot: its name, shared by every object named alike and let go
// with the last of them, and its lists of components and children, in slabs of their own. Names
// and orders stay as made, a rename touches one object only, and storage let go is handed out
// again, never while in use, and is poisoned while it waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AsanPoison.h"
#include "engine/core/Names.h"
#include "engine/loop/Loop.h"
#include "engine/scene/ComponentMemory.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"

namespace {

using engine::ComponentMemory;
using engine::SceneObject;
using engine::Transform;

// Components that tell themselves apart by a mark.
class Mark : public engine::Component {
public:
    int mark = 0;
};
// A second component type set between the marks, so a walk over Mark has something in the same
// list to pass by.
class Wheel : public engine::Component {};

// Leaks are found by difference, not by asking for zero: each test may leave objects alive, and
// TearDown destroys them before it compares the counts with those taken in SetUp. A test that
// keeps a list or name alive past the teardown of the scenes fails here, even if its own checks
// passed.
class ObjectStorage : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        // Both baselines are read after the reset, so whatever the reset itself makes or lets go
        // is not charged to the test.
        listSlots = ComponentMemory::ListSlotsInUse();
        heldNames = engine::names::HeldCount();
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        // The flush has to come before the counts are read; storage of objects still waiting for
        // their destruction would otherwise look like a leak.
        engine::Frame::FlushDestroyed();
        EXPECT_EQ(ComponentMemory::ListSlotsInUse(), listSlots) << "every list's storage went back";
        EXPECT_EQ(engine::names::HeldCount(), heldNames) << "every name was let go with its objects";
    }
    std::size_t listSlots = 0;
    std::size_t heldNames = 0;
};

// Copies the names into strings of its own, in sibling order, so the result can still be compared
// after the objects were renamed or destroyed and their storage reused.
std::vector<std::string> ChildNames(const SceneObject& o) {
    std::vector<std::string> out;
    for (const Transform* c : o.transform()->children()) out.push_back(c->gameObject()->name());
    return out;
}

TEST_F(ObjectStorage, ObjectsNamedAlikeShareTheTextAndARenameTouchesOneOfThem) {
    const std::string longName = "Prop_Billboard_Large_Neon_01";
    SceneObject* original = SceneObject::Create(longName);
    SceneObject* copy = SceneObject::Create(original->name());
    // Joined at run time so the text comes from a separate buffer. Sharing must then come from
    // comparing the characters, not from recognising the address that was passed in. The checks
    // below compare data() for that reason: equal text alone would not prove one stored copy.
    SceneObject* other = SceneObject::Create(std::string("Prop_Billboard_") + "Large_Neon_01");
    EXPECT_EQ(copy->name().data(), original->name().data()) << "a copy shares its original's name";
    EXPECT_EQ(other->name().data(), original->name().data()) << "a name made apart is shared too";

    copy->setName("Prop_Billboard_Large_Neon_01_Broken");
    EXPECT_EQ(copy->name(), "Prop_Billboard_Large_Neon_01_Broken");
    EXPECT_EQ(original->name(), longName);
    EXPECT_EQ(other->name(), longName);

    original->setNameParts("Prop_", "Billboard_Large", "_Dark");
    EXPECT_EQ(original->name(), "Prop_Billboard_Large_Dark");
    EXPECT_EQ(other->name(), longName);
    // Renamed to its own name, or back to a name another holds.
    other->setName(other->name());
    // By now original and copy have other names, so other was the last holder of this text and the
    // argument was read from the very entry being replaced. Letting the old entry go before
    // reading the argument would lose the name.
    EXPECT_EQ(other->name(), longName);
    // The joined text, not the parts, decides the sharing: the whole of other's name plus an empty
    // part gives the same characters, so copy must land on other's entry.
    copy->setNameParts(other->name(), "");
    EXPECT_EQ(copy->name().data(), other->name().data());

    // Empty and short names behave as any other.
    SceneObject* blank = SceneObject::Create("");
    EXPECT_EQ(blank->name(), "");
    blank->setName("a");
    EXPECT_EQ(blank->name(), "a");
    blank->setName({});
    EXPECT_TRUE(blank->name().empty());
    EXPECT_EQ(SceneObject::Create()->name(), "GameObject");

    // Look-ups by name still find the objects.
    EXPECT_EQ(SceneObject::Find("Prop_Billboard_Large_Dark"), original);
    original->transform()->SetParent(other->transform(), false);
    EXPECT_EQ(other->transform()->Find("Prop_Billboard_Large_Dark"), original->transform());
}

TEST_F(ObjectStorage, NamesMadeFromACounterAreLetGoWithTheirObjectsAndTheirStorageReused) {
    // Makes 500 objects under one shared name, gives each a name of its own, and destroys them
    // all. The rounds start at 0, 1000, 2000 and 3000, so no round repeats a name from an earlier
    // one and reuse can only be of storage, not of matching text.
    const auto round = [](int first) {
        std::vector<SceneObject*> made;
        for (int i = first; i < first + 500; ++i) {
            SceneObject* o = SceneObject::Create("Lane_Object_Pickup_Coin");
            o->setNameParts("Lane_Object_Pickup_Coin_", std::to_string(i));
            made.push_back(o);
        }
        // Read back only once all 500 exist, so a later name written over an earlier one would
        // show.
        for (int i = 0; i < 500; ++i) ASSERT_EQ(made[i]->name(), "Lane_Object_Pickup_Coin_" + std::to_string(first + i));
        for (SceneObject* o : made) SceneObject::DestroyImmediate(o);
    };
    const std::size_t held = engine::names::HeldCount();
    round(0);
    EXPECT_EQ(engine::names::HeldCount(), held);
    // The first round sets the high mark. Later rounds need as many names at once, with four
    // digits where the first had one to three, and the kept count must still not grow.
    const std::size_t kept = engine::names::KeptCount();
    EXPECT_GE(kept, 500u) << "let go names wait for reuse";
    for (int r = 1; r < 4; ++r) round(r * 1000);
    EXPECT_EQ(engine::names::HeldCount(), held);
    EXPECT_EQ(engine::names::KeptCount(), kept) << "new names took the storage of old ones";
}

// A pooled object renamed each time it is handed out holds the only copy of its name: the text is
// written over where it is (a name made from parts of itself is made apart first), and lands on
// the shared entry when another object holds the new text already.
TEST_F(ObjectStorage, ANameOnlyOneObjectHoldsIsRenamedInPlace) {
    SceneObject* pooled = SceneObject::Create("Effect_Character_Hit_Burst_000");
    // The baseline already includes pooled's own entry. As every rename in the table leaves pooled
    // with exactly one unshared name, the count has to stay the same whether or not the entry is
    // replaced.
    const std::size_t held = engine::names::HeldCount();
    struct Case {
        const char* what;
        std::string a, b;
        const char* expected;
        bool inPlace;
    };
    const std::string self = "{self}";
    // The cases run in order on one object and build on each other: the third expects the
    // "Effect_Hit" left by the second. The last goes from 16 characters to 30 and must still fit
    // where it is, so an entry's room is not bounded by the text it holds at the moment.
    const std::vector<Case> cases = {
        {"a new counter", "Effect_Character_Hit_Burst_", "001", "Effect_Character_Hit_Burst_001", true},
        {"a shorter name", "Effect_Hit", "", "Effect_Hit", true},
        {"its own name before a suffix", self, "_Again", "Effect_Hit_Again", false},
        {"a longer one again", "Effect_Character_Hit_Burst_", "002", "Effect_Character_Hit_Burst_002", true},
    };
    for (const Case& c : cases) {
        // Kept for comparing addresses only. It is never read through, since a rename may let the
        // entry go.
        const char* before = pooled->name().data();
        const std::size_t kept = engine::names::KeptCount();
        if (c.a == self)
            pooled->setNameParts(pooled->name(), c.b);  // parts read from the text being replaced
        else
            pooled->setNameParts(c.a, c.b);
        EXPECT_EQ(pooled->name(), c.expected) << c.what;
        EXPECT_EQ(engine::names::HeldCount(), held) << c.what;
        // When the name is built from itself, a new entry may be used, so address and kept count
        // are left open; text and held count were checked above.
        if (!c.inPlace) continue;
        EXPECT_EQ(pooled->name().data(), before) << c.what << ": written where it was";
        EXPECT_EQ(engine::names::KeptCount(), kept) << c.what << ": no entry taken or let go";
    }

    SceneObject* other = SceneObject::Create("Effect_Character_Hit_Burst_003");
    pooled->setName("Effect_Character_Hit_Burst_003");
    EXPECT_EQ(pooled->name().data(), other->name().data()) << "a text another holds is shared";
    // Making other added one entry and pooled's move onto it gave one back, so the total is again
    // the baseline.
    EXPECT_EQ(engine::names::HeldCount(), held) << "its own entry let go";
    pooled->setName("Effect_Character_Hit_Burst_004");
    EXPECT_EQ(other->name(), "Effect_Character_Hit_Burst_003") << "a shared text is never written over";
    EXPECT_EQ(pooled->name(), "Effect_Character_Hit_Burst_004");
}

TEST_F(ObjectStorage, ListsKeepTheirOrderThroughGrowthRemovalAndSiblingMoves) {
    SceneObject* root = SceneObject::Create("root");
    std::vector<Mark*> marks;
    for (int i = 0; i < 9; ++i) {
        marks.push_back(root->AddComponent<Mark>());
        marks.back()->mark = i;
        // Wheels follow marks 0, 3 and 6, three in all, so removing a mark later closes a gap in a
        // mixed list.
        if (i % 3 == 0) root->AddComponent<Wheel>();
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        SceneObject* c = SceneObject::Create("child_with_a_long_name_" + std::to_string(i));
        c->transform()->SetParent(root->transform(), false);
        expected.push_back(c->name());
    }
    SceneObject::DestroyImmediate(marks[4]);
    marks.erase(marks.begin() + 4);
    std::vector<int> seen;
    root->ForEachComponent<Mark>([&](Mark* m) { seen.push_back(m->mark); });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(root->components().front().get(), root->transform()) << "the transform stays first";
    // One transform, nine marks less the destroyed one, and three wheels: 12 entries.
    EXPECT_EQ(root->components().size(), 1u + 8u + 3u);
    EXPECT_EQ(root->GetComponent<Mark>(), marks[0]);

    SceneObject::DestroyImmediate(root->transform()->GetChild(10)->gameObject());
    expected.erase(expected.begin() + 10);
    root->transform()->GetChild(0)->SetAsLastSibling();
    // Each move is mirrored on expected with a rotation. With child 10 gone and child 0 sent to
    // the end, the order is 1, 2, ... 9, 11, ... 39, 0.
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    root->transform()->GetChild(5)->SetSiblingIndex(0);
    // Rotates only the first six: child 6, at index 5, comes to the front and the five before it
    // shift by one, giving 6, 1, 2, 3, 4, 5, 7 and so on.
    std::rotate(expected.begin(), expected.begin() + 5, expected.begin() + 6);
    EXPECT_EQ(ChildNames(*root), expected);
}

TEST_F(ObjectStorage, ManyObjectsMadeAndDestroyedTwiceKeepTheirListsApartAndWhole) {
    // What a holder looked like when made. Component addresses are kept as plain pointers to
    // compare identity, never to read through, and ref turns empty once the holder is destroyed,
    // which is how check knows to skip it.
    struct Made {
        engine::Ref<SceneObject> ref;
        std::vector<const void*> comps;
        std::vector<std::string> children;
    };
    std::vector<Made> made;
    const auto make = [&](int i) {
        SceneObject* o = SceneObject::Create("holder_of_many_things_" + std::to_string(i % 37));
        // The differing remainders mix list lengths: zero to five marks beside the transform, and
        // zero to four children.
        for (int k = 0; k < i % 6; ++k) o->AddComponent<Mark>()->mark = i;
        for (int k = 0; k < i % 5; ++k) {
            SceneObject* c = SceneObject::Create(k % 2 ? "leaf" : "leaf_with_a_longer_name");
            c->transform()->SetParent(o->transform(), false);
        }
        Made m{engine::Ref<SceneObject>(o), {}, ChildNames(*o)};
        for (const auto& c : o->components()) m.comps.push_back(c.get());
        made.push_back(std::move(m));
    };
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        std::vector<std::pair<std::uintptr_t, std::uintptr_t>> spans;
        std::size_t changed = 0;
        for (const Made& m : made) {
            const SceneObject* o = m.ref.Get();
            if (!o) continue;
            std::vector<const void*> comps;
            for (const auto& c : o->components()) comps.push_back(c.get());
            if (comps != m.comps || ChildNames(*o) != m.children) ++changed;
            // Records the whole capacity, not just the used part, so a list that could grow into
            // its neighbour is caught too. Lists without storage add no span.
            const auto span = [&](const void* p, std::size_t bytes) {
                if (bytes) spans.emplace_back(reinterpret_cast<std::uintptr_t>(p), reinterpret_cast<std::uintptr_t>(p) + bytes);
            };
            span(o->components().data(), o->components().capacity() * sizeof(void*));
            span(o->transform()->children().data(), o->transform()->children().capacity() * sizeof(void*));
        }
        // Once sorted by start, comparing neighbours is enough: if any two spans overlap, some
        // adjacent pair does as well. Ends are exclusive, so spans that merely touch do not count.
        std::sort(spans.begin(), spans.end());
        std::size_t overlapping = 0;
        for (std::size_t i = 1; i < spans.size(); ++i)
            if (spans[i].first < spans[i - 1].second) ++overlapping;
        EXPECT_EQ(changed, 0u) << "an object's lists changed under it";
        EXPECT_EQ(overlapping, 0u) << "two lists share storage";
    };
    for (int i = 0; i < 800; ++i) make(i);
    check("made");
    for (int round = 0; round < 2; ++round) {
        // Round 0 destroys the even holders of the first 800 and round 1 the odd ones. Each round
        // then makes 400 more, bringing the living back to 800, with new lists laid among old ones
        // that must not change.
        for (std::size_t i = static_cast<std::size_t>(round); i < 800; i += 2)
            if (SceneObject* o = made[i].ref.Get()) SceneObject::DestroyImmediate(o);
        for (int i = 0; i < 400; ++i) make(i * 7 + round);
        check(round == 0 ? "remade once" : "remade twice");
    }
}

#ifdef BRIVO_ASAN
TEST_F(ObjectStorage, StorageKeptPastItsObjectIsPoisoned) {
    // The threadsafe style starts the test program anew for each death check instead of only
    // forking the running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        // Makes an object, notes an address inside its storage, destroys it and returns the
        // address. The volatile type keeps the compiler from dropping the later read, whose value
        // nobody uses.
        const volatile char* (*stale)();
    };
    const Case cases[] = {
        {"a name no other object holds",
         [] {
             SceneObject* o = SceneObject::Create("Only_This_Object_Has_This_Name");
             const volatile char* text = o->name().data();
             SceneObject::DestroyImmediate(o);
             return text;
         }},
        {"a short name", [] {
             SceneObject* o = SceneObject::Create("short");
             const volatile char* text = o->name().data();
             SceneObject::DestroyImmediate(o);
             return text;
         }},
        {"a list of components", [] {
             SceneObject* o = SceneObject::Create("o");
             o->AddComponent<Mark>();
             const auto* list = reinterpret_cast<const volatile char*>(o->components().data());
             SceneObject::DestroyImmediate(o);
             return list;
         }},
        {"a list of children", [] {
             SceneObject* o = SceneObject::Create("o");
             SceneObject::Create("c")->transform()->SetParent(o->transform(), false);
             const auto* list = reinterpret_cast<const volatile char*>(o->transform()->children().data());
             SceneObject::DestroyImmediate(o);
             return list;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The call to stale sits inside the death statement, so the making, the destroying and the
        // bad read all happen in the child process, and the parent's counts stay untouched.
        EXPECT_DEATH(
            {
                volatile char b = *c.stale();
                (void)b;
            },
            "use-after-poison");
    }
}
#endif

}  // namespace
