// Traces handed to log callbacks: symbolised once per place an error comes from, so an error
// repeated every frame costs no symbolising after the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {
using engine::Log;

struct Seen {
    std::string text, trace;
    std::uint64_t symbolised = 0;  // traces symbolised so far, when this one came
};

[[gnu::noinline]] void ErrorFromHere(int i) { Log::Error("repeat " + std::to_string(i)); }
[[gnu::noinline]] void ErrorFromThere() { Log::Error("elsewhere"); }

TEST(LogTrace, ARepeatedErrorReusesItsTraceAndANewPlaceGetsItsOwn) {
    Log::SetEchoToStderr(false);
    std::vector<Seen> seen;
    const auto id = Log::AddCallback([&](const std::string& text, const std::string& trace, engine::LogType type) {
        if (type == engine::LogType::Error) seen.push_back({text, trace, Log::tracesSymbolised()});
    });
    // One call site, so every error comes from the very same place (the first may find its trace
    // known from an earlier test).
#pragma GCC unroll 1
    for (int i = 0; i < 50; ++i) ErrorFromHere(i);
    ErrorFromThere();
    Log::Info("an info line has no trace");
    Log::RemoveCallback(id);
    Log::SetEchoToStderr(true);

    ASSERT_EQ(seen.size(), 51u);
    EXPECT_FALSE(seen[0].trace.empty());
    for (std::size_t i = 1; i < 50; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].text, "repeat " + std::to_string(i));
        EXPECT_EQ(seen[i].trace, seen[0].trace);
        EXPECT_EQ(seen[i].symbolised, seen[0].symbolised) << "a repeat was symbolised again";
    }
    EXPECT_NE(seen[50].trace, seen[0].trace);
    EXPECT_EQ(seen[50].symbolised, seen[0].symbolised + 1) << "a new place was not symbolised";
}

}  // namespace
