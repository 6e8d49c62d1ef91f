/*
 * Exercises the handle through which an owner subscribes, pauses and releases its proxies as one
 * group. Registering reads the owner's proxies and puts them into a group with a new id, which the
 * owner's stored handle then names; copies of a handle name the same group and become invalid with
 * it. The proxies log the number of the read that built them, so "o.ping2" comes from the second
 * read of EventProxies. Ids come from a counter that outlives the kit, so apart from the very
 * first one the tests compare ids only with one another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "framework/event/EventKit.h"

namespace EventOperationTests {

using MorvaneEvent::EventKit;
using MorvaneEvent::EventOperation;
using MorvaneEvent::MakeProxy;
using MorvaneEvent::ProxyArray;

struct Ping {};
struct Pong {};
struct Unused {};

using Names = std::vector<std::string>;

// Subscribes to Ping and Pong under its name, building fresh proxies on every read, as the
// game's owners do.
class Owner : public MorvaneEvent::IEventOperation {
public:
    Owner(std::string name, Names& log, bool subscribes = true) : name_(std::move(name)), log_(log), subscribes_(subscribes) {}

    MorvaneEvent::EventOperation EventOperation() const override { return operation_; }
    void SetEventOperation(MorvaneEvent::EventOperation operation) override { operation_ = operation; }
    ProxyArray EventProxies() override {
        // Returns before the counter moves, so a silent owner uses no generation.
        if (!subscribes_) return {};
        const int generation = ++generation_;
        // Both proxies carry the number of this read. They hold the owner by raw pointer, so the
        // owner must be alive whenever a message can reach them.
        return {MakeProxy<Ping>([this, generation](Ping) { log_.push_back(name_ + ".ping" + std::to_string(generation)); }),
                MakeProxy<Pong>([this, generation](Pong) { log_.push_back(name_ + ".pong" + std::to_string(generation)); })};
    }

    void Register() { operation_.Register(*this); }
    void Release() { operation_.Release(); }

private:
    std::string name_;
    Names& log_;
    bool subscribes_;
    int generation_ = 0;
    MorvaneEvent::EventOperation operation_;
};

class EventOperationFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Loop::ResetForTests(); }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
    // Sends Ping before Pong, so in the expected lists the ping entries of all owners come before
    // the first pong entry.
    Names Publish() {
        log.clear();
        EventKit::Publish(Ping{});
        EventKit::Publish(Pong{});
        return std::exchange(log, {});
    }
    Names log;
};

// Ids are class-wide: the first operation of the process, made before any test, gets 1.
std::uint32_t firstOperationId = 0;
// GoogleTest runs an environment's SetUp before the first test, so the id taken here comes first
// whatever tests are selected or however they are ordered.
class FirstOperation : public ::testing::Environment {
public:
    void SetUp() override {
        firstOperationId = EventKit::NewOperation({}).OperationID();
        // Drops the kit that the operation created, so the first test starts without one.
        engine::SceneManager::ResetAll();
    }
};
// Registers while static objects are initialised, before the tests are run. GoogleTest takes
// ownership of the environment, so nothing here deletes it.
const auto* const firstOperationEnvironment = ::testing::AddGlobalTestEnvironment(new FirstOperation);

TEST_F(EventOperationFixture, FirstOperationOfTheProcessIsOne) { EXPECT_EQ(firstOperationId, 1u); }

TEST_F(EventOperationFixture, OwnerWithoutProxiesCreatesNoGroupAndUsesNoId) {
    Owner before("before", log);
    before.Register();
    Owner silent("silent", log, false);
    silent.Register();
    // Id 0 stands for a handle that names no group.
    EXPECT_EQ(silent.EventOperation().OperationID(), 0u);
    EXPECT_FALSE(silent.EventOperation().IsValid());
    Owner after("after", log);
    after.Register();
    // If "before" got id 5, "after" gets 6, although a registration lies between them.
    EXPECT_EQ(after.EventOperation().OperationID(), before.EventOperation().OperationID() + 1);
}

TEST_F(EventOperationFixture, RegisteringTwiceReplacesTheFirstGroup) {
    Owner owner("o", log);
    owner.Register();
    const EventOperation first = owner.EventOperation();
    const EventOperation copy = first;
    owner.Register();
    // Each message arrives once and with generation 2: the first group's proxies were
    // unsubscribed, not joined by the second.
    EXPECT_EQ(Publish(), (Names{"o.ping2", "o.pong2"}));
    EXPECT_EQ(owner.EventOperation().OperationID(), first.OperationID() + 1);
    EXPECT_FALSE(copy.IsValid());
    EXPECT_TRUE(owner.EventOperation().IsValid());
}

TEST_F(EventOperationFixture, RegisterKeepsAnOwnersValidGroup) {
    Owner owner("o", log);
    owner.Register();
    const EventOperation held = owner.EventOperation();
    // Called on an empty handle rather than the owner's own: nothing to release, and the
    // owner's group is still valid, so nothing changes.
    EventOperation().Register(owner);
    EXPECT_EQ(owner.EventOperation(), held);
    // Generation 1 shows that the proxies from the first registration are still the subscribed
    // ones.
    EXPECT_EQ(Publish(), (Names{"o.ping1", "o.pong1"}));
}

TEST_F(EventOperationFixture, ReleaseUnsubscribesOnceAndNeverCreatesAKit) {
    Owner owner("o", log);
    Owner other("x", log);
    owner.Register();
    other.Register();
    owner.Release();
    EXPECT_EQ(Publish(), (Names{"x.ping1", "x.pong1"}));
    // A second release finds no group any more and leaves the other owner's subscriptions alone.
    owner.Release();
    EXPECT_EQ(Publish(), (Names{"x.ping1", "x.pong1"}));

    engine::SceneObject::DestroyImmediate(EventKit::Impl().gameObject());
    ASSERT_FALSE(EventKit::HasInstance());
    // The handle still carries an id while the kit it came from is gone. Each of these calls has
    // to do nothing, because creating a kit just to look the id up would show in the check below.
    other.Release();
    other.EventOperation().DisableAll();
    other.EventOperation().Enable<Ping>();
    EXPECT_FALSE(EventKit::HasInstance());
}

TEST_F(EventOperationFixture, DisableAllAndEnableAllKeepThePlacesInTheOrder) {
    Owner a("a", log);
    Owner b("b", log);
    Owner c("c", log);
    a.Register();
    b.Register();
    c.Register();
    b.EventOperation().DisableAll();
    EXPECT_EQ(Publish(), (Names{"a.ping1", "c.ping1", "a.pong1", "c.pong1"}));
    b.EventOperation().EnableAll();
    EXPECT_EQ(Publish(), (Names{"a.ping1", "b.ping1", "c.ping1", "a.pong1", "b.pong1", "c.pong1"}));
}

TEST_F(EventOperationFixture, EnablingByTypeTouchesOnlyThatType) {
    Owner a("a", log);
    a.Register();
    a.EventOperation().Disable<Ping>();
    EXPECT_EQ(Publish(), (Names{"a.pong1"}));
    // No proxy of the group takes this type, so the call changes nothing and Ping stays off.
    a.EventOperation().Enable<Unused>();
    EXPECT_EQ(Publish(), (Names{"a.pong1"}));
    a.EventOperation().DisableAll();
    // Switching one type back on after DisableAll leaves the other one off.
    a.EventOperation().Enable<Pong>();
    EXPECT_EQ(Publish(), (Names{"a.pong1"}));
    a.EventOperation().Enable<Ping>();
    EXPECT_EQ(Publish(), (Names{"a.ping1", "a.pong1"}));
}

TEST_F(EventOperationFixture, GroupKeepsItsProxiesUntilReleased) {
    Owner a("a", log);
    a.Register();
    auto group = EventKit::GetGroup(a.EventOperation().OperationID());
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->Proxies(), nullptr);
    EXPECT_EQ(group->Proxies()->size(), 2u);
    a.Release();
    // The group object can still be reached through the variable after the release, but it has let
    // go of its proxies.
    EXPECT_EQ(group->Proxies(), nullptr);
    EXPECT_EQ(EventKit::GetGroup(a.EventOperation().OperationID()), nullptr);
}

TEST_F(EventOperationFixture, ReleaseGroupLeavesTheProxiesSubscribed) {
    Owner a("a", log);
    a.Register();
    // Forgets the group without releasing its proxies. The handle can then no longer address them,
    // yet messages still arrive.
    EventKit::ReleaseGroup(a.EventOperation().OperationID());
    EXPECT_FALSE(a.EventOperation().IsValid());
    EXPECT_EQ(Publish(), (Names{"a.ping1", "a.pong1"}));
}

TEST_F(EventOperationFixture, IdsContinueAcrossARecreatedKit) {
    Owner a("a", log);
    a.Register();
    const std::uint32_t last = a.EventOperation().OperationID();
    engine::SceneObject::DestroyImmediate(EventKit::Impl().gameObject());
    EXPECT_FALSE(a.EventOperation().IsValid());
    Owner b("b", log);
    b.Register();
    // If the old kit's last id was 12, this one is 13. Ids are not used twice, so the old handle
    // cannot come to name a group of the new kit by accident.
    EXPECT_EQ(b.EventOperation().OperationID(), last + 1);
    // The old handle names no group of the new kit.
    EXPECT_FALSE(a.EventOperation().IsValid());
    EXPECT_EQ(Publish(), (Names{"b.ping1", "b.pong1"}));
}

}  // namespace EventOperationTests
