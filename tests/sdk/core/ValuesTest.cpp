// Loosely typed values: conversions, analytics items and their form for sending, static events.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "sdk/core/Extension.h"
#include "sdk/core/KVItems.h"
#include "sdk/core/StaticEvent.h"
#include "sdk/net/PelJsonObject.h"

namespace {

using namespace Pellon;

TEST(ExtensionTest, TheHeldValueIsTakenOnlyWhenExactlyTheWantedTypeElseItsText) {
    EXPECT_EQ(Extension::ToPelInt(Json::parse("7")), 7);  // a JSON integer is held as 64-bit
    EXPECT_EQ(Extension::ToPelDouble(PelValue(std::int32_t{3})), 3.0);
    EXPECT_EQ(Extension::ToPelLong(PelValue(std::string("-5"))), -5);
    EXPECT_EQ(Extension::ToPelLong(PelValue(std::int32_t{7})), 7);
    EXPECT_EQ(Extension::ToPelLong(PelValue(std::string(" +12 "))), 12);
    EXPECT_FLOAT_EQ(Extension::ToPelFloat(Json::parse("2.5")), 2.5f);
    EXPECT_TRUE(Extension::ToPelBool(Json::parse("true")));
    EXPECT_EQ(Extension::ToPelJson(PelValue(std::string("a\"b"))), "\"a\\\"b\"");
}

TEST(ExtensionTest, ValuesThatDoNotConvertAreErrorsForTheCaller) {
    const PelValue bad[] = {PelValue(std::string("abc")), PelValue(), PelValue(std::string("1.5")),
                            PelValue(std::int64_t{1} << 40), PelValue(true)};
    for (const PelValue& v : bad) {
        SCOPED_TRACE(ToText(v));
        EXPECT_THROW(Extension::ToPelInt(v), std::invalid_argument);
    }
    EXPECT_THROW(Extension::ToPelBool(PelValue(std::string("true"))), std::invalid_argument);
    EXPECT_THROW(Extension::ToPelBool(PelValue(std::int32_t{1})), std::invalid_argument);
    EXPECT_THROW(Extension::ToPelDouble(PelValue(std::string("12abc"))), std::invalid_argument);
}

TEST(KVItemsTest, TheSendingFormKeysByTextAndTurnsAbsentIntoOneAndBooleansIntoText) {
    KVItems items;
    items.Add(std::string("a"), PelValue{});
    items.Add(std::string("b"), true);
    items.Add(std::string("c"), 2.5);
    items.Add(std::string("d"), std::string("object"));
    items.Add(std::int32_t{5}, std::int64_t{9});
    items.Add(std::string("5"), std::int32_t{10});  // the same text as the key 5: replaces it in place
    EXPECT_EQ(KVItemsExtension::ToTrackDictionaryData(items).ToJson(), R"({"a":1,"b":"true","c":2.5,"d":"object","5":10})");
}

TEST(KVItemsTest, KeysArePresentAndUniqueAndSetReplacesInPlace) {
    KVItems items;
    items.Add(std::string("x"), 1);
    EXPECT_THROW(items.Add(std::string("x"), 2), std::invalid_argument);
    EXPECT_THROW(items.Add(PelValue{}, 2), std::invalid_argument);
    items.Add(std::string("y"), 2);
    items.Set(std::string("x"), 3);
    ASSERT_EQ(items.Count(), 2u);
    EXPECT_EQ(items.entries()[0].second, PelValue(std::int32_t{3}));
}

TEST(StaticEventTest, HandlersAddedAndRemovedFromManyThreadsAreNeverLost) {
    StaticEvent<> event;
    std::atomic<int> raised{0};
    std::vector<std::thread> threads;
    std::vector<std::vector<StaticEvent<>::HandlerId>> kept(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const auto id = event.Add([&] { ++raised; });
                if (i % 2) event.Remove(id);
                else kept[t].push_back(id);
            }
        });
    }
    for (auto& t : threads) t.join();
    event.Raise();
    EXPECT_EQ(raised, 4 * 100);
    for (auto& ids : kept)
        for (auto id : ids) event.Remove(id);
    EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
