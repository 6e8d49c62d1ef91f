/*
 * Parses broken JSON texts with nlohmann and checks that JsonErrorText turns the exception's byte
 * position into the line and column the parser itself reports, without quoting the input.
 */
#include "engine/core/JsonErrorText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TEST(JsonErrorText, NamesTheParsersLineAndColumnButNoneOfTheText) {
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {"", "parse error at line 1, column 1 (the text ends there)"},
        {"{", "parse error at line 1, column 2 (the text ends there)"},
        {"{\"token\": sekrit-value}", "parse error at line 1, column 11"},
        {"{\"a\": 1,\n \"token\": \"sekrit-value\" \"b\"}", "parse error at line 2, column 28"},
        {"{\"a\":1}\n\n sekrit", "parse error at line 3, column 2"},
        {"[1,\n2,\n\"sekrit", "parse error at line 3, column 8 (the text ends there)"},
        {"\n\n", "parse error at line 3, column 1 (the text ends there)"},
        {"{\"token\": \"sekrit\x01\"}", "parse error at line 1, column 18"},
        {"{\"token\": \"" + std::string(1 << 20, 's') + "\"", "parse error at line 1, column 1048589 (the text ends there)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        try {
            const nlohmann::json parsed = nlohmann::json::parse(c.text);
            ADD_FAILURE() << "parsed: " << parsed.dump();
        } catch (const nlohmann::json::parse_error& e) {
            const std::string text = engine::JsonErrorText(c.text, e.byte);
            EXPECT_EQ(text, c.expected);
            // The same place the parser names in its own message.
            const std::string place = text.substr(0, text.find(" ("));
            EXPECT_NE(std::string(e.what()).find(place), std::string::npos) << e.what();
            EXPECT_EQ(text.find("sekrit"), std::string::npos);
        }
    }
}

}  // namespace
