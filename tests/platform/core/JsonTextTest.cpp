/*
 * Parses a table of JSON texts and compares the error message of each, including line and column,
 * with an empty message standing for success.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/JsonText.hpp"

namespace snoozle {
namespace {

// Brackets opened and closed depth times around the inner text, so 0 levels with no inner text
// gives an empty string.
std::string nested(int depth, const std::string& inside = "") {
    return std::string(size_t(depth), '[') + inside + std::string(size_t(depth), ']');
}

// Each row: text and what parsing it says ("" when it parses).
TEST(JsonTextTest, NestingIsCappedWhereTheParserWouldCountIt) {
    const std::string brackets(1000, '[');
    // The cap is 256 levels of arrays and objects together: 128 + 1 + 127 just fits. Brackets
    // inside strings do not count, even after an escaped quote. In the two-line case the object is
    // level 1, so level 257 is the 256th bracket, at column 257 after one space.
    const std::pair<std::string, std::string> cases[] = {
        {nested(256), ""},
        {nested(128, R"({"a": )" + nested(127) + "}"), ""},
        {"\"" + brackets + "\"", ""},
        {R"(["\"[[[", )" + nested(255) + "]", ""},
        {nested(257), "JSON nested deeper than 256 levels at line 1, column 257"},
        {"{\"a\":\n " + nested(300), "JSON nested deeper than 256 levels at line 2, column 257"},
        {"{\"a\": 1,\n \"b\": }",
         "malformed JSON at line 2, column 7: syntax error while parsing "
         "value - unexpected '}'; expected '[', '{', or a literal"},
    };
    for (const auto& [text, message] : cases) {
        std::string why;
        const auto parsed = JsonText::parse(text, why);
        EXPECT_EQ(parsed.has_value(), message.empty()) << text.substr(0, 80);
        EXPECT_EQ(why, message) << text.substr(0, 80);
    }
}

}  // namespace
}  // namespace snoozle
