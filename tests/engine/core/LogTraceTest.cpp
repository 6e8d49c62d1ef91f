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
};

[[gnu::noinline]] void ErrorFromHere(const std::string& text) { Log::Error(text); }
[[gnu::noinline]] void ErrorFromThere(const std::string& text) { Log::Error(text); }

TEST(LogTrace, ARepeatedErrorReusesItsTraceAndANewPlaceGetsItsOwn) {
    Log::SetEchoToStderr(false);
    std::vector<Seen> seen;
    const auto id = Log::AddCallback([&](const std::string& text, const std::string& trace, engine::LogType type) {
        if (type == engine::LogType::Error) seen.push_back({text, trace});
    });
    std::uint64_t before = 0;
    for (int i = 0; i < 51; ++i) {
        ErrorFromHere(i == 0 ? std::string("first") : "repeat " + std::to_string(i - 1));
        if (i == 0) before = Log::tracesSymbolised();
    }
    const std::uint64_t afterRepeats = Log::tracesSymbolised();
    ErrorFromThere("elsewhere");
    Log::Info("an info line has no trace");
    Log::RemoveCallback(id);
    Log::SetEchoToStderr(true);

    ASSERT_EQ(seen.size(), 52u);
    EXPECT_EQ(afterRepeats, before) << "the repeats were symbolised again";
    EXPECT_EQ(Log::tracesSymbolised(), afterRepeats + 1) << "a new place was not symbolised";
    EXPECT_FALSE(seen[0].trace.empty());
    for (std::size_t i = 1; i <= 50; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].text, "repeat " + std::to_string(i - 1));
        EXPECT_EQ(seen[i].trace, seen[0].trace);
    }
    EXPECT_NE(seen[51].trace, seen[0].trace);
}

}  // namespace
