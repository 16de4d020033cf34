#include <gtest/gtest.h>

#include <string>

#include "platform/scene/FieldContext.hpp"

namespace snoozle {
namespace {

using nlohmann::json;

// Messages quote values the way the file wrote them, cut to one short line.
TEST(FieldContextShowTest, QuotesShortValuesWholeAndCutsLongOnesAsTheirText) {
    const json values[] = {
        json::parse(R"({"a": [1, 2.5, "x"], "b": null, "c": {"d": true}})"),
        json::parse(R"("a string")"),
        json::parse(R"([[1, 2, 3], [4, 5, 6], [7, 8, 9], [10, 11, 12], [13, 14, 15], [16]])"),
        json(std::string(500, 'q')),
        json::parse(R"({"key with \"quotes\"": ["\u00e9t\u00e9", "tab\there"], "n": 1})"),
    };
    for (const json& v : values) {
        std::string whole = v.dump();
        if (whole.size() > 60) whole = whole.substr(0, 57) + "...";
        EXPECT_EQ(FieldContext::show(v), whole);
    }
}

// A value nested far deeper than any file may be (made in code) is quoted without walking it.
TEST(FieldContextShowTest, DeepValueIsCutWithoutOverflowingTheStack) {
    json deep = json::array();
    for (int i = 0; i < 200'000; ++i) {
        json outer = json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    EXPECT_EQ(FieldContext::show(deep), std::string(57, '[') + "...");
}

}  // namespace
}  // namespace snoozle
