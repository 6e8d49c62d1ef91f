/*
 * Pins how the event kit delivers: in which order proxies are called, which changes made during a
 * delivery count at once, and when released proxies are freed. Subscriptions are kept per message
 * type in slots, and a publish walks an array built from them, which is rebuilt by the next
 * publish after the set has changed. Handlers append names to the fixture's log; PublishAndTake
 * clears it, sends one Ping and hands back the names, so most tests compare one publish with one
 * list. The kit is static state created on demand, so teardown resets the scenes to drop it
 * between tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "framework/common/Errors.h"
#include "framework/event/EventKit.h"

namespace EventKitTests {

using MorvaneEvent::EventKit;
using MorvaneEvent::EventOperation;
using MorvaneEvent::IEventProxy;
using MorvaneEvent::MakeProxy;
using MorvaneEvent::ProxyArray;

struct Ping {
    int value = 0;
};
struct Pong {
    int value = 0;
};
struct BaseNote {
    int value = 0;
};
struct DerivedNote : BaseNote {};

class EventKitFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Loop::ResetForTests(); }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }

    // A proxy of Ping that records its name in `log`.
    std::shared_ptr<IEventProxy> Recorder(const std::string& name) {
        // The handler holds the fixture by raw pointer, so it may run only while the test's
        // fixture lives.
        return MakeProxy<Ping>([this, name](Ping) { log.push_back(name); });
    }
    // Dropping the returned handle does not unsubscribe: many tests ignore it and still expect
    // delivery. The subscription ends by an explicit Release.
    EventOperation Subscribe(std::shared_ptr<IEventProxy> proxy) { return EventKit::NewOperation({std::move(proxy)}); }
    std::vector<std::string> PublishAndTake() {
        log.clear();
        EventKit::Publish(Ping{});
        return std::exchange(log, {});
    }

    std::vector<std::string> log;
};

using Names = std::vector<std::string>;

TEST_F(EventKitFixture, DeliveryOrderReusesTheMostRecentlyVacatedSlot) {
    EventOperation a = Subscribe(Recorder("A"));
    EventOperation b = Subscribe(Recorder("B"));
    EventOperation c = Subscribe(Recorder("C"));
    b.Release();
    // A, B and C hold slots 0, 1 and 2. Releasing B vacates slot 1 and D takes it, so D is called
    // between A and C rather than last.
    EventOperation d = Subscribe(Recorder("D"));
    EXPECT_EQ(PublishAndTake(), (Names{"A", "D", "C"}));

    // Two vacated slots: the later vacancy is filled first.
    a.Release();
    c.Release();
    EventOperation e = Subscribe(Recorder("E"));
    EventOperation f = Subscribe(Recorder("F"));
    // A vacated slot 0 and then C vacated slot 2. E takes slot 2, the later vacancy, and F takes
    // slot 0, which gives F, D, E although E subscribed first.
    EXPECT_EQ(PublishAndTake(), (Names{"F", "D", "E"}));

    // An emptied set starts again from the first slot.
    d.Release();
    e.Release();
    f.Release();
    Subscribe(Recorder("G"));
    Subscribe(Recorder("H"));
    EXPECT_EQ(PublishAndTake(), (Names{"G", "H"}));
}

TEST_F(EventKitFixture, ProxyIdentityDecidesEntriesNotTheHandler) {
    int calls = 0;
    auto handler = [&calls](Ping) { ++calls; };
    auto once = MakeProxy<Ping>(handler);
    EventKit::Register({once, once});
    EventKit::Register({once});
    EventKit::Publish(Ping{});
    // The same proxy was given three times, twice in one call and once in another, and still has
    // one entry.
    EXPECT_EQ(calls, 1);

    EventKit::Register({MakeProxy<Ping>(handler)});
    EventKit::Publish(Ping{});
    // A second proxy around the same handler is an entry of its own, so this publish calls the
    // handler twice: 1 + 2 = 3.
    EXPECT_EQ(calls, 3);
}

TEST_F(EventKitFixture, DisabledProxyStaysSubscribedInItsPlace) {
    Subscribe(Recorder("A"));
    auto b = Recorder("B");
    Subscribe(b);
    Subscribe(Recorder("C"));
    b->Disable();
    EXPECT_EQ(PublishAndTake(), (Names{"A", "C"}));
    b->Enable();
    // B comes back between A and C because disabling it never gave up its slot.
    EXPECT_EQ(PublishAndTake(), (Names{"A", "B", "C"}));
}

TEST_F(EventKitFixture, ChangesDuringADeliveryFollowTheSnapshot) {
    auto later = Recorder("later");
    auto disabledLater = Recorder("disabledLater");
    auto releasedLater = Recorder("releasedLater");
    disabledLater->Disable();
    bool first = true;
    // Two things are decided at different times. Which proxies take part is fixed when the walk
    // starts, so "added" has to wait for the next publish. Whether a proxy may run is decided when
    // the walk reaches it, so disabling, enabling or releasing a later one already counts in this
    // delivery.
    Subscribe(MakeProxy<Ping>([&](Ping) {
        log.push_back("first");
        // The changes are made once, so the second publish shows their lasting result instead of
        // making them again.
        if (!first) return;
        first = false;
        Subscribe(Recorder("added"));
        later->Disable();
        disabledLater->Enable();
        releasedLater->Release();
    }));
    Subscribe(later);
    Subscribe(disabledLater);
    Subscribe(releasedLater);

    EXPECT_EQ(PublishAndTake(), (Names{"first", "disabledLater"}));
    // The proxy added during the first delivery receives the next one.
    EXPECT_EQ(PublishAndTake(), (Names{"first", "disabledLater", "added"}));
}

TEST_F(EventKitFixture, HandlerErrorLeavesPublishAndTheNextPublishReachesEveryone) {
    bool fail = true;
    Subscribe(Recorder("A"));
    Subscribe(MakeProxy<Ping>([&](Ping) {
        log.push_back("B");
        if (fail) throw std::runtime_error("handler failed");
    }));
    Subscribe(Recorder("C"));

    // Publishes directly because an exception would leave PublishAndTake before it could return
    // the log. The error from B passes out through Publish, and C is not reached.
    EXPECT_THROW(EventKit::Publish(Ping{}), std::runtime_error);
    EXPECT_EQ(log, (Names{"A", "B"}));
    fail = false;
    EXPECT_EQ(PublishAndTake(), (Names{"A", "B", "C"}));
}

TEST_F(EventKitFixture, NestedPublishRunsDepthFirstWithTheCurrentArray) {
    int depth = 0;
    Subscribe(MakeProxy<Ping>([&](Ping p) {
        log.push_back("A" + std::to_string(p.value));
        // The outer call sees 0 and goes on; the call made by the inner Ping sees 1 and returns,
        // which ends the recursion.
        if (depth++ > 0) return;
        EventKit::Publish(Pong{});
        // Registered before the inner publish of the same type: it is in that one only.
        Subscribe(Recorder("late"));
        EventKit::Publish(Ping{2});
    }));
    Subscribe(MakeProxy<Ping>([&](Ping p) { log.push_back("B" + std::to_string(p.value)); }));
    Subscribe(MakeProxy<Pong>([&](Pong) { log.push_back("pong"); }));

    EventKit::Publish(Ping{1});
    // Publishing is synchronous: A1 runs, its Pong is delivered at once, and then Ping 2 walks a
    // rebuilt array of A, B and late. Only then does the outer walk resume on its own older array,
    // where B alone is left, so B1 comes last.
    EXPECT_EQ(log, (Names{"A1", "pong", "A2", "B2", "late", "B1"}));
}

TEST_F(EventKitFixture, DeliveryGoesByTheTypeNamedAtThePublishCall) {
    Subscribe(MakeProxy<BaseNote>([&](BaseNote) { log.push_back("base"); }));
    Subscribe(MakeProxy<DerivedNote>([&](DerivedNote) { log.push_back("derived"); }));

    EventKit::Publish(DerivedNote{});
    // The explicit type argument decides: the object passed is a DerivedNote, yet only the
    // BaseNote handler runs. In the line above the type is deduced as DerivedNote, and the handler
    // of the base type is not called, so inheritance plays no part.
    EventKit::Publish<BaseNote>(DerivedNote{});
    EXPECT_EQ(log, (Names{"derived", "base"}));
}

TEST_F(EventKitFixture, ValueMessagesArriveAsCopies) {
    int changed = 0;
    Subscribe(MakeProxy<Ping>([&](Ping p) {
        p.value = 99;
        changed = p.value;
    }));
    int seen = 0;
    Subscribe(MakeProxy<Ping>([&](const Ping& p) { seen = p.value; }));
    Ping message{5};
    EventKit::Publish(message);
    EXPECT_EQ(changed, 99);
    // The second handler runs after the first one wrote 99 and still sees 5, so the change stayed
    // in the first handler's own parameter.
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(message.value, 5);
}

TEST_F(EventKitFixture, ProxyReleasingItselfWhileItRuns) {
    EventOperation self;
    int calls = 0;
    // The handler reaches its own operation through the reference to self, which is assigned
    // before the first publish can run it.
    self = Subscribe(MakeProxy<Ping>([&](Ping) {
        ++calls;
        self.Release();
        // The handler is still running: what it captured must still be there.
        log.push_back("A");
    }));
    Subscribe(Recorder("B"));
    // Releasing the running proxy does not disturb the walk: B is still called in the same
    // delivery.
    EXPECT_EQ(PublishAndTake(), (Names{"A", "B"}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(PublishAndTake(), (Names{"B"}));
    EXPECT_EQ(calls, 1);
}

TEST_F(EventKitFixture, ReleasedProxyNeverDeliversAgain) {
    auto proxy = Recorder("A");
    EventKit::Register({proxy});
    proxy->Release();
    // Release is final: neither enabling the proxy nor registering it again brings it back.
    proxy->Enable();
    EventKit::Register({proxy});
    EXPECT_TRUE(PublishAndTake().empty());
    auto* plain = dynamic_cast<MorvaneEvent::EventProxy<>*>(proxy.get());
    ASSERT_NE(plain, nullptr);
    // Releasing drops the callable itself and does not merely switch the proxy off.
    EXPECT_FALSE(plain->HasHandler());
}

TEST_F(EventKitFixture, HandlerOfAnotherTypeIsATypeMismatch) {
    // MakeProxy uses one type for both the message and the handler, so a proxy that announces Ping
    // while its handler takes Pong has to be put together by hand.
    auto wrong = std::make_shared<MorvaneEvent::EventProxy<>>(MorvaneEvent::MessageTypeOf<Ping>(),
                                                              MorvaneEvent::ProxyHandler::Of<Pong>([](Pong) {}));
    // Registration accepts the pair; the mismatch shows only when a Ping is delivered.
    EventKit::Register({wrong});
    try {
        EventKit::Publish(Ping{});
        FAIL() << "expected a type mismatch";
    } catch (const MorvaneUtils::TypeMismatchError& e) {
        EXPECT_NE(std::string(e.what()).find("EventKitTests.Pong"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("EventKitTests.Ping"), std::string::npos) << e.what();
    }
}

TEST_F(EventKitFixture, EmptyEntryIsRefusedBeforeAnythingIsSubscribed) {
    const EventOperation before = Subscribe(Recorder("A"));
    // The valid proxy stands before the null one, so an implementation that subscribed entries
    // while walking the list would leave B behind. The final publish reaches A alone.
    EXPECT_THROW(EventKit::Register({Recorder("B"), nullptr}), MorvaneUtils::NullEntryError);
    EXPECT_THROW(EventKit::NewOperation({Recorder("C"), nullptr}), MorvaneUtils::NullEntryError);
    EXPECT_EQ(PublishAndTake(), (Names{"A"}));
    // The refused operation used no id.
    EXPECT_EQ(Subscribe(Recorder("D")).OperationID(), before.OperationID() + 1);
}

TEST_F(EventKitFixture, PublishCreatesTheKitAndDropsAMessageNobodyTakes) {
    // Holds only if the test before this one left no kit behind, which is the work of TearDown.
    ASSERT_FALSE(EventKit::HasInstance());
    EventKit::Publish(Pong{});
    ASSERT_TRUE(EventKit::HasInstance());
    engine::SceneObject* object = EventKit::Impl().gameObject();
    EXPECT_EQ(object->name(), "EventKit");
    EXPECT_EQ(object->scene(), engine::SceneManager::SurvivorScene());
    EXPECT_TRUE(EventKit::Impl().CreateGet(MorvaneEvent::MessageTypeOf<Pong>()).Proxies().Empty());
}

TEST_F(EventKitFixture, DestroyedKitIsReplacedByAnEmptyOne) {
    EventKit::Build();
    const EventOperation old = Subscribe(Recorder("A"));
    // Walked once, so publishes know the old kit's array.
    EXPECT_EQ(PublishAndTake(), (Names{"A"}));
    engine::SceneObject::Destroy(EventKit::Impl().gameObject());
    // Destruction waits for the end of the frame, as for every scene object.
    EXPECT_TRUE(EventKit::HasInstance());
    engine::Frame::FlushDestroyed();
    EXPECT_FALSE(EventKit::HasInstance());

    // The publish creates a new kit, which knows nothing of A. No array of the old kit may be
    // walked here.
    EXPECT_TRUE(PublishAndTake().empty());
    EXPECT_TRUE(EventKit::HasInstance());
    EXPECT_FALSE(old.IsValid());
    // The id counter outlives the kit, so numbering goes on instead of starting again.
    EXPECT_EQ(Subscribe(Recorder("B")).OperationID(), old.OperationID() + 1);
}

TEST_F(EventKitFixture, HandlerDestroyingTheKitDoesNotCutTheDelivery) {
    Subscribe(MakeProxy<Ping>([&](Ping) {
        log.push_back("A");
        engine::SceneObject::DestroyImmediate(EventKit::Impl().gameObject());
    }));
    Subscribe(Recorder("B"));
    EXPECT_EQ(PublishAndTake(), (Names{"A", "B"}));
    // Finishing the walk must not bring a new kit into being either.
    EXPECT_FALSE(EventKit::HasInstance());
}

// A delivery walks its array without holding references, so what a handler releases or replaces
// meanwhile must live until the delivery is past it, and must be freed once the outermost delivery
// has ended, also when it ends by an error: the proxy released below ends up owned by nothing.
TEST_F(EventKitFixture, WhatADeliveryLeavesBehindIsFreedOnceItEnds) {
    struct Case {
        const char* name;
        // Runs inside the first handler's first call, that is, before the walk has reached the
        // victim.
        std::function<void(EventOperation& victim)> during;
        Names delivered;
        bool throws;
    };
    const std::vector<Case> cases = {
        {"released by an earlier handler", [](EventOperation& victim) { victim.Release(); },
         {"first", "last"}, false},
        {"released, then the array rebuilt by a nested publish",
         [this](EventOperation& victim) {
             // The outer walk keeps its old array, where the victim no longer has a handler. The
             // nested publish walks the rebuilt one and logs first, added, last; the outer walk
             // then logs only last.
             victim.Release();
             Subscribe(Recorder("added"));
             EventKit::Publish(Ping{});
         },
         // "added" takes the slot the victim vacated.
         {"first", "first", "added", "last", "last"}, false},
        {"released, then a nested publish fails after the rebuild",
         [this](EventOperation& victim) {
             victim.Release();
             // This proxy takes the victim's slot, ahead of "last". Its error ends the nested walk
             // and, passing through the first handler, the outer one too, so "last" is never
             // logged. It throws once only, so the closing publish of the case can run to its end.
             Subscribe(MakeProxy<Ping>([fail = true](Ping) mutable {
                 if (std::exchange(fail, false)) throw std::runtime_error("nested handler failed");
             }));
             EventKit::Publish(Ping{});
         },
         {"first", "first"}, true},
        {"the kit destroyed",
         [](EventOperation&) {
             // The victim is not released here, so it is still delivered to although its kit is
             // gone.
             engine::SceneObject::DestroyImmediate(EventKit::Impl().gameObject());
         },
         {"first", "victim", "last"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventKit::Build();
        log.clear();
        EventOperation victim;
        bool firstCall = true;
        Subscribe(MakeProxy<Ping>([&](Ping) {
            log.push_back("first");
            // A nested publish calls this handler again; without the flag it would run the step
            // again and recurse without end.
            if (std::exchange(firstCall, false)) c.during(victim);
        }));
        auto victimProxy = Recorder("victim");
        const std::weak_ptr<IEventProxy> watched = victimProxy;
        // The proxy is moved in, so the test itself keeps only the weak pointer and cannot be what
        // holds it alive.
        victim = Subscribe(std::move(victimProxy));
        Subscribe(Recorder("last"));

        if (c.throws)
            EXPECT_THROW(EventKit::Publish(Ping{}), std::runtime_error);
        else
            EventKit::Publish(Ping{});
        EXPECT_EQ(log, c.delivered);
        // The next publish rebuilds the array, dropping the last reference the kit itself had.
        EventKit::Publish(Ping{});
        EXPECT_TRUE(watched.expired());

        // Ends the kit within each case, because the handlers refer to variables of this loop
        // pass.
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
}

TEST_F(EventKitFixture, ArrayGivenToTheKitIsWalkedUntilTheSetChanges) {
    Subscribe(Recorder("A"));
    EXPECT_EQ(PublishAndTake(), (Names{"A"}));

    MorvaneEvent::ProxyCollection side;
    side.Add(Recorder("B"));
    // B was never subscribed to the kit: its array simply replaces the one that a Ping would walk,
    // and A is not called.
    EventKit::Impl().RebuildHandlerMap(MorvaneEvent::MessageTypeOf<Ping>(), side.RebuildHandlerArray());
    EXPECT_EQ(PublishAndTake(), (Names{"B"}));

    Subscribe(Recorder("C"));
    // Subscribing C changes the kit's own set, so the array is built from that set again and the
    // one handed in is gone.
    EXPECT_EQ(PublishAndTake(), (Names{"A", "C"}));
}

// A proxy that is not the kit's own EventProxy: reached through the interface, in its place.
class ForeignProxy : public IEventProxy {
public:
    explicit ForeignProxy(std::vector<std::string>& log) : log_(log) {}
    MorvaneEvent::MessageTypeId MessageType() const override { return MorvaneEvent::MessageTypeOf<Ping>(); }
    void Enable() override {}
    void Disable() override {}
    void Release() override {}

protected:
    void InvokeMessage(MorvaneEvent::MessageTypeId type, const void* message) override {
        // The message arrives as an untyped pointer, so the cast below is valid only for a Ping.
        // On a mismatch the assertion returns from the method before the cast.
        ASSERT_EQ(type, MorvaneEvent::MessageTypeOf<Ping>());
        log_.push_back("foreign" + std::to_string(static_cast<const Ping*>(message)->value));
    }

private:
    std::vector<std::string>& log_;
};

TEST_F(EventKitFixture, OtherProxyImplementationsAreReachedInTheirPlace) {
    Subscribe(Recorder("A"));
    EventKit::Register({std::make_shared<ForeignProxy>(log)});
    Subscribe(Recorder("C"));
    EventKit::Publish(Ping{7});
    EXPECT_EQ(log, (Names{"A", "foreign7", "C"}));
}

TEST_F(EventKitFixture, ProxyInvokedDirectlyMayReleaseItself) {
    // Captured by reference below: a shared pointer copied into the handler would make the proxy
    // own itself.
    std::shared_ptr<IEventProxy> self;
    std::string seen;
    // Long enough to live on the heap: reading it after the callable was destroyed would be caught.
    self = MakeProxy<Ping>([&self, &seen, text = std::string(64, 'x')](Ping) {
        self->Release();
        seen = text;
    });
    EventKit::Register({self});
    self->Invoke(Ping{});
    EXPECT_EQ(seen, std::string(64, 'x'));
    EXPECT_TRUE(PublishAndTake().empty());
    EXPECT_EQ(seen, std::string(64, 'x'));
}

}  // namespace EventKitTests
