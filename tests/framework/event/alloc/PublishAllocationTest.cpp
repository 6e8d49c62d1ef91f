// Counts every heap allocation of this program, to pin that publishing to a type whose handler
// array is current allocates nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/event/EventKit.h"
#include "tests/support/AllocationCounter.h"

namespace {

struct Score {
    int value = 0;
    float multiplier = 1.0f;
};
struct Lane {
    int index = 0;
};

using Counting = allocation_counter::CountedAllocations;

TEST(PublishAllocation, CurrentHandlerArrayAllocatesNothing) {
    long total = 0;
    auto operation = MorvaneEvent::EventKit::NewOperation({});
    for (int i = 0; i < 10; ++i) {
        MorvaneEvent::EventKit::Register({MorvaneEvent::MakeProxy<Score>([&total](Score s) { total += s.value; })});
        // A handler that publishes another current type: the nested path is held to the same rule.
        MorvaneEvent::EventKit::Register({MorvaneEvent::MakeProxy<Lane>([&total](const Lane& l) { total += l.index; })});
    }
    MorvaneEvent::EventKit::Register(
        {MorvaneEvent::MakeProxy<Score>([](Score s) { MorvaneEvent::EventKit::Publish(Lane{s.value}); })});
    // The first publish of each type builds its array.
    MorvaneEvent::EventKit::Publish(Score{1});
    MorvaneEvent::EventKit::Publish(Lane{1});

    long counted;
    {
        Counting c;
        for (int i = 0; i < 100; ++i) MorvaneEvent::EventKit::Publish(Score{i, 2.0f});
        counted = c.Count();
    }
    EXPECT_EQ(counted, 0);
    EXPECT_GT(total, 0);

    // A changed set rebuilds once; after that publishing is free again.
    MorvaneEvent::EventKit::Register({MorvaneEvent::MakeProxy<Score>([](Score) {})});
    {
        Counting c;
        MorvaneEvent::EventKit::Publish(Score{1});
        EXPECT_GT(c.Count(), 0);
    }
    {
        Counting c;
        MorvaneEvent::EventKit::Publish(Score{1});
        counted = c.Count();
    }
    EXPECT_EQ(counted, 0);
    operation.Release();
    engine::SceneManager::ResetAll();
    engine::Frame::FlushDestroyed();
}

// States a type's array can be left in; once the array is current again, publishing allocates
// nothing in any of them.
TEST(PublishAllocation, NothingIsAllocatedOnceTheArrayIsCurrentAgain) {
    struct Case {
        const char* name;
        // Subscribes and leaves the kit in the state; the publish after it may rebuild.
        std::function<void(long& total, std::vector<MorvaneEvent::EventOperation>& held)> setUp;
    };
    const std::vector<Case> cases = {
        {"after a delivery that changed the set and published again inside",
         [](long& total, std::vector<MorvaneEvent::EventOperation>& held) {
             bool first = true;
             held.push_back(MorvaneEvent::EventKit::NewOperation({MorvaneEvent::MakeProxy<Score>([&total, first](Score) mutable {
                 if (!std::exchange(first, false)) return;
                 MorvaneEvent::EventKit::Register({MorvaneEvent::MakeProxy<Score>([&total](Score s) { total += s.value; })});
                 MorvaneEvent::EventKit::Publish(Score{1});
             })}));
             MorvaneEvent::EventKit::Publish(Score{1});
         }},
        {"with disabled and released proxies in the array",
         [](long& total, std::vector<MorvaneEvent::EventOperation>& held) {
             for (int i = 0; i < 4; ++i)
                 held.push_back(MorvaneEvent::EventKit::NewOperation(
                     {MorvaneEvent::MakeProxy<Score>([&total](Score s) { total += s.value; })}));
             MorvaneEvent::EventKit::Publish(Score{1});
             held[1].DisableAll();
             // Released after the array was built: it stays in it, without a handler.
             held[2].Release();
         }},
        {"after the kit was re-created",
         [](long& total, std::vector<MorvaneEvent::EventOperation>& held) {
             MorvaneEvent::EventKit::Build();
             engine::SceneObject::DestroyImmediate(MorvaneEvent::EventKit::Impl().gameObject());
             held.push_back(MorvaneEvent::EventKit::NewOperation(
                 {MorvaneEvent::MakeProxy<Score>([&total](Score s) { total += s.value; })}));
         }},
    };
    for (const Case& state : cases) {
        SCOPED_TRACE(state.name);
        long total = 0;
        std::vector<MorvaneEvent::EventOperation> held;
        state.setUp(total, held);
        MorvaneEvent::EventKit::Publish(Score{1});
        const long before = total;
        long counted;
        {
            Counting c;
            for (int i = 0; i < 100; ++i) MorvaneEvent::EventKit::Publish(Score{1});
            counted = c.Count();
        }
        EXPECT_EQ(counted, 0);
        EXPECT_GT(total, before);
        for (auto& operation : held) operation.Release();
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
}

// A proxy called on its own, outside a publish, holds its own delivery scope: no allocation either.
TEST(PublishAllocation, DirectInvokeAllocatesNothing) {
    long total = 0;
    auto proxy = MorvaneEvent::MakeProxy<Score>([&total](Score s) { total += s.value; });
    long counted;
    {
        Counting c;
        for (int i = 0; i < 100; ++i) proxy->Invoke(Score{1});
        counted = c.Count();
    }
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(total, 100);
}

}  // namespace
