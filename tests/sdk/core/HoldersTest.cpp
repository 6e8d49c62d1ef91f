// One-shot holders, numbered callbacks, sessions and the payment receiver.
#include <gtest/gtest.h>

#include "sdk/core/ActionHandler.h"
#include "sdk/core/CallBackHandler.h"
#include "sdk/core/PellonSdkPayResult.h"
#include "sdk/core/SessionInvoker.h"
#include "sdk/core/SessionItem.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using namespace Pellon;

// Checks the objects that carry an answer back to its caller, and above all that each answer
// arrives once. An ActionHandler holds one callback, while CallBackHandler, SessionInvoker and
// SessionItem find theirs by a number in a static registry. SessionInvoker needs two steps,
// ReceiveSession to name the session and then Invoke to deliver the text. PellonSdkPayResult
// instead keeps paid products until a shipping function is set. Because the registries are shared
// by the process, tests compare ids with each other and not with fixed numbers.
TEST(ActionHandlerTest, WithClearTheFirstDeliveryWinsWithoutItEveryDeliveryArrives) {
    std::vector<std::string> got;
    ActionHandler<std::string> once([&](const std::string& s) { got.push_back(s); });
    once.Invoke("x", true);
    once.Invoke("y", true);
    EXPECT_EQ(got, std::vector<std::string>{"x"});

    // Without clearing, the callback stays in place, and even an identical second value is
    // delivered.
    got.clear();
    ActionHandler<std::string> kept([&](const std::string& s) { got.push_back(s); });
    kept.Invoke("x", false);
    kept.Invoke("x", false);
    EXPECT_EQ(got, (std::vector<std::string>{"x", "x"}));

    int calls = 0;
    ActionHandler<> cleared([&] { ++calls; });
    cleared.Clear();
    cleared.Invoke(true);
    EXPECT_EQ(calls, 0);
}

TEST(ActionHandlerTest, ASecondPathArrivingFromInsideTheCallbackFindsItEmpty) {
    auto holder = std::make_shared<ActionHandler<std::string>>();
    std::vector<std::string> got;
    // Set after construction because the lambda calls the holder itself. Capturing the holder by
    // reference also keeps the callback from owning its own owner.
    holder->Complete = [&](const std::string& s) {
        got.push_back(s);
        // Finds nothing only because Invoke empties the holder before running the callback.
        // Emptied afterwards, this call would run the same lambda again and never end.
        holder->Invoke("time-out", true);  // e.g. the answer starts a frame that fires the time-out
    };
    holder->Invoke("answer", true);
    EXPECT_EQ(got, std::vector<std::string>{"answer"});
}

// Writes two lines for each run, the id with the text received and whether the id was still
// registered at that moment.
class Probe : public CallBackHandler {
public:
    std::vector<std::string>* log = nullptr;

protected:
    // The constructor is protected, so the base class needs this access for Make to build a Probe.
    friend class CallBackHandler;
    explicit Probe(std::vector<std::string>* l) : log(l) {}
    void OnExecute(const std::any& data) override {
        // The cast needs exactly a std::string and throws for anything else, which is why the
        // tests wrap their literals in std::string.
        log->push_back(std::to_string(GetCallBackID()) + ":" + std::any_cast<std::string>(data));
        // Still registered while it runs would let a re-entrant answer run it twice.
        log->push_back(IsRegistered(GetCallBackID()) ? "still registered" : "removed");
    }
};

TEST(CallBackHandlerTest, EachHandlerAnswersOnceAndLeavesTheOthersWaiting) {
    std::vector<std::string> log;
    auto first = CallBackHandler::Make<Probe>(&log);
    auto second = CallBackHandler::Make<Probe>(&log);
    const auto a = first->GetCallBackID(), b = second->GetCallBackID();
    EXPECT_EQ(b, a + 1);

    CallBackHandler::Run(a, std::string("one"));
    // Neither a used id nor one that was never given out has any effect, so the log below has only
    // four lines.
    CallBackHandler::Run(a, std::string("again"));
    EXPECT_TRUE(CallBackHandler::IsRegistered(b));
    CallBackHandler::Run(b, std::string("two"));
    CallBackHandler::Run(9999999, std::string("nobody"));
    EXPECT_EQ(log, (std::vector<std::string>{std::to_string(a) + ":one", "removed", std::to_string(b) + ":two", "removed"}));
    EXPECT_FALSE(CallBackHandler::IsRegistered(b));
}

TEST(CallBackHandlerTest, AnOlderHandlerKeepsItsOwnIdOnceANewerOneExists) {
    std::vector<std::string> log;
    auto older = CallBackHandler::Make<Probe>(&log);
    auto newer = CallBackHandler::Make<Probe>(&log);
    EXPECT_NE(older->GetCallBackID(), newer->GetCallBackID());
    // The id is kept in each object; were it read from the latest number given out, this call
    // would run the newer handler.
    CallBackHandler::Run(older->GetCallBackID(), std::string("x"));
    EXPECT_EQ(log.front(), std::to_string(older->GetCallBackID()) + ":x");
    EXPECT_TRUE(CallBackHandler::IsRegistered(newer->GetCallBackID()));
}

using Pellon::from_json;
using Pellon::to_json;

struct Answer {
    int value = 0;
    std::string name;
    // Self can be const or not, so a single list of fields can serve both writing and reading.
    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("value", self.value);
        field("name", self.name);
    }
};

TEST(SessionInvokerTest, AnAnswerGoesToThePendingSessionOnlyAndIsReadAsJson) {
    sdktest::LogRecorder log;
    std::vector<Answer> got;
    auto a = SessionInvoker::Bind<Answer>([&](const Answer& r) { got.push_back(r); });
    auto b = SessionInvoker::Bind<Answer>([&](const Answer& r) { got.push_back(r); });

    SessionInvoker::Invoke(R"({"value":1})");  // no pending session: nothing
    EXPECT_TRUE(got.empty());

    // Picks b although a was bound first: the pending session decides, not the order of binding.
    SessionInvoker::ReceiveSession(b->Session());
    SessionInvoker::Invoke(R"({"value":2,"name":"b"})");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].value, 2);
    EXPECT_EQ(got[0].name, "b");
    // Delivering an answer also uses up the pending session, so each Invoke needs its own
    // ReceiveSession.
    EXPECT_EQ(SessionInvoker::PendingSession(), -1);
    EXPECT_FALSE(SessionInvoker::IsRegistered(b->Session()));
    EXPECT_TRUE(SessionInvoker::IsRegistered(a->Session()));

    // A broken answer ends its session without a callback, with an error naming it.
    SessionInvoker::ReceiveSession(a->Session());
    SessionInvoker::Invoke(R"({"value":)");
    EXPECT_EQ(got.size(), 1u);
    EXPECT_FALSE(SessionInvoker::IsRegistered(a->Session()));
    EXPECT_TRUE(log.Contains("answer of session " + std::to_string(a->Session()) + " unreadable"));

    // An unknown session is dropped quietly, yet it still clears the pending mark, so it cannot
    // catch a later answer.
    SessionInvoker::ReceiveSession(123456789);  // never bound
    SessionInvoker::Invoke("{}");
    EXPECT_EQ(SessionInvoker::PendingSession(), -1);
}

TEST(SessionItemTest, OnlyItemsWithACallbackAreRegisteredAndEachAnswersOnce) {
    // Without a callback the item still gets a number, but nothing is registered and an answer to
    // it is ignored.
    auto silent = SessionItem::Create("ping", std::string("data"), nullptr);
    EXPECT_FALSE(SessionItem::IsRegistered(silent->GetSession()));
    SessionItem::Invoke(silent->GetSession(), "{}");

    std::vector<std::string> got;
    auto item = SessionItem::Create("get", 42, [&](const std::string& json) { got.push_back(json); });
    EXPECT_GT(item->GetSession(), silent->GetSession());
    EXPECT_TRUE(SessionItem::IsRegistered(item->GetSession()));
    SessionItem::Invoke(item->GetSession(), "{\"a\":1}");
    SessionItem::Invoke(item->GetSession(), "{\"a\":2}");
    EXPECT_EQ(got, std::vector<std::string>{"{\"a\":1}"});
    // The value 42 is released once the answer has arrived.
    EXPECT_FALSE(item->SendData().has_value());

    auto disposed = SessionItem::Create("get", 1, [&](const std::string& json) { got.push_back(json); });
    disposed->Dispose();  // keeps the registration, drops the callback
    EXPECT_TRUE(SessionItem::IsRegistered(disposed->GetSession()));
    // Nothing is left to call, so got stays at one entry, but the answer still removes the
    // registration.
    SessionItem::Invoke(disposed->GetSession(), "x");
    EXPECT_EQ(got.size(), 1u);
    EXPECT_FALSE(SessionItem::IsRegistered(disposed->GetSession()));
}

TEST(PayResultTest, AFailedPaymentDeliversAndLogsNothingAndEarlyPaymentsWaitForDelivery) {
    // The waiting products and the shipping function are static. The reset at the end matters as
    // well, because the function set below refers to the local vector shipped.
    PellonSdkPayResult::ResetForTests();
    sdktest::LogRecorder log;
    PellonSdkPayResult receiver;
    receiver.OnPayResult(false, "p0", "o0", "7", "declined");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(PellonSdkPayResult::PendingProducts().empty());

    receiver.OnPayResult(true, "p1", "o1", "", "");
    receiver.OnPayResult(true, "p2", "o2", "", "");
    std::vector<std::string> shipped;
    // Setting the function delivers the waiting products at once, in the order they were paid: p1,
    // then p2.
    PellonSdkPayResult::SetShipping([&](const std::string& id) { shipped.push_back(id); });
    EXPECT_EQ(shipped, (std::vector<std::string>{"p1", "p2"}));
    // With a shipping function in place the product is delivered during the call and does not
    // wait.
    receiver.OnPayResult(true, "p3", "o3", "", "");
    EXPECT_EQ(shipped.back(), "p3");
    EXPECT_TRUE(PellonSdkPayResult::PendingProducts().empty());
    EXPECT_TRUE(log.Has("支付成功：p1", engine::LogType::Log));
    PellonSdkPayResult::ResetForTests();
}

}  // namespace
