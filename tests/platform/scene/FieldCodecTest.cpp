/*
 * Checks how component fields are read from JSON, how bad values are reported and how good ones
 * are written back. A table drives the first test: each row is spliced into scene text, loaded
 * through SceneLoader, then judged by the loader's error or by what SceneDump produces for the
 * field. The second test gives the same loader broken JSON and checks the reported position. Each
 * case has its own Scene and loader, so errors and objects cannot carry over from one to the next.
 */
#include <gtest/gtest.h>

#include "SceneProbes.hpp"
#include "platform/core/Layers.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene/SceneDump.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace snoozle::test {
namespace {

// An empty error selects the success checks; rows that expect an error leave written null, which
// skips the write-back comparison.
struct Case {
    const char* field;
    // Pasted in unquoted, so a JSON string needs its own escaped quotes: "\"7\"" is a string,
    // "-12" a number.
    const char* value;              ///< JSON text of the value
    // Matched as a substring, so it may start mid-message, as "or a colour ..." does.
    const char* error;              ///< "" when the value is good, else part of the problem message
    // Compared as exact text, so number form and spacing count: 1e3 must come back as 1000.0, and
    // [1, 2] as [1.0,2.0].
    const char* written = nullptr;  ///< how the field writes back (JSON), when checked
};

// Each value goes through a one-object scene, so reading, reporting and writing are the ones
// scene files get.
const Case kCases[] = {
    {"flag", "true", "", "true"},
    {"flag", "1", "expected true or false, got 1"},
    {"count", "-12", "", "-12"},
    {"count", "3.0", "", "3"},
    {"count", "3.5", "expected an integer, got 3.5"},
    {"count", "4294967296", "expected an integer in range"},
    {"count", "\"7\"", "expected an integer, got \"7\""},
    {"speed", "1e3", "", "1000.0"},
    {"speed", "null", "expected a number, got null"},
    {"label", "\"hi\"", "", "\"hi\""},
    {"label", "[]", "expected a string, got []"},
    {"mood", "\"Sad\"", "", "\"Sad\""},
    {"mood", "2", "", "\"Swear\""},
    {"mood", "3", "expected one of Smile, Sad, Swear or its number, got 3"},
    {"mood", "\"sad\"", "expected one of Smile, Sad, Swear, got \"sad\""},
    {"size", "[1, 2]", "", "[1.0,2.0]"},
    {"size", "[1, 2, 3]", "expected an array of 2 numbers"},
    {"offset", "[1, \"x\", 3]", "expected an array of 3 numbers"},
    {"tint", "\"#ff000080\"", "", "[1.0,0.0,0.0,0.501960813999176]"},
    {"tint", "\"#00FF00\"", "", "[0.0,1.0,0.0,1.0]"},
    {"tint", "[0.5, 0.5, 0.5, 1]", "", "[0.5,0.5,0.5,1.0]"},
    {"tint", "\"#GG0000\"", "or a colour \"#RRGGBBAA\", got \"#GG0000\""},
    {"turn", "[0, 0, 0]", "", "[0.0,0.0,0.0,1.0]"},
    {"turn", "[0, 0, 0, 2]", "", "[0.0,0.0,0.0,1.0]"},
    {"turn", "[0, 0, 0, 0]", "expected a non-zero quaternion"},
    {"turn", "[1, 2]", "expected Euler angles [x, y, z] or a quaternion [x, y, z, w]"},
    {"steps", "[]", "", "[]"},
    {"steps", "{}", "expected an array, got {}"},
    {"moods", "[\"Sad\", \"Nope\"]", "expected one of Smile, Sad, Swear, got \"Nope\""},
    {"target", "null", "", "null"},
    {"target", "\"\"", "expected a reference"},
    {"target", "{\"name\": \"Probe\"}", "expected a reference"},
    {"target", "\"Probe\"", "", "\"Probe\""},
    {"any", "{\"id\": 1}", "", "{\"component\":\"FieldProbe\",\"path\":\"Probe\"}"},
    {"icon", "\"sprites/dot.png\"", "", "\"sprites/dot.png\""},
    {"icon", "\"../secret.png\"", "expected a path under assets/ without '..'"},
    {"icon", "7", "expected an asset path under assets/, got 7"},
    {"mask", "[\"Default\", 2]", "", "[\"Default\",\"Ignore Raycast\"]"},
    {"mask", "8", "", "8"},
    {"mask", "-2", "expected a layer mask"},
    {"mask", "[\"Nowhere\"]", "expected a layer name or a number from 0 to 31, got \"Nowhere\""},
};

TEST(FieldCodecTest, ValuesReadReportAndWriteBack) {
    // Layer names are shared static state, and the mask rows depend on them: layer 2 must write
    // back as "Ignore Raycast".
    Layers::resetNames();
    for (const Case& c : kCases) {
        std::string text = R"({"objects": [{"name": "Probe", "components": [)";
        // The id gives the "any" row something to refer to: its {"id": 1} is this same component,
        // written back by type and path.
        text.append(R"({"type": "FieldProbe", "id": 1, ")").append(c.field);
        text.append("\": ").append(c.value).append("}]}]}");
        Scene scene;
        SceneLoader loader(std::filesystem::path(SNOOZLE_TEST_DIR) / "scenes");
        const bool ok = loader.loadText(scene, text, "case.json");
        const std::string where = std::string(c.field) + " = " + c.value;
        if (*c.error == '\0') {
            EXPECT_TRUE(ok) << where << ": " << (ok ? "" : loader.errors().front().text());
            EXPECT_TRUE(loader.warnings().empty()) << where;
        } else {
            // Stops the test here on a mismatch, because the checks below index errors()[0].
            ASSERT_EQ(loader.errors().size(), 1u) << where;
            // rfind from position 0 tests for a prefix, so a path that goes deeper, such as to an
            // array element, passes too.
            EXPECT_EQ(loader.errors()[0].jsonPath.rfind(
                          std::string("/objects/0/components/0/") + c.field, 0),
                      0u)
                << where << ": " << loader.errors()[0].text();
            EXPECT_NE(loader.errors()[0].message.find(c.error), std::string::npos)
                << where << ": " << loader.errors()[0].text();
        }
        // After a failed load there may be no root object, and front() on an empty list is
        // undefined.
        if (c.written && ok) {
            const auto* probe = scene.roots().front()->getComponent<FieldProbe>();
            EXPECT_EQ(SceneDump::field(*probe, c.field)->dump(), c.written) << where;
        }
    }
}

// Lines and columns count from 1. In the first case column 20 is the closing quote of "tag", the
// token found where a comma was due; in the second, 14 is one past the 13 characters of input.
TEST(FieldCodecTest, MalformedTextGivesLineAndColumn) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"objects\": [\n  {\"name\": \"A\" \"tag\": \"B\"}\n]}", "line 2, column 20"},
        {"{\"objects\": [", "line 1, column 14"},
        {"", "line 1, column 1"},
        {"{\"objects\": []}\n\n   x", "line 3, column 4"},
    };
    for (const auto& [text, where] : cases) {
        Scene scene;
        SceneLoader loader(".");
        EXPECT_FALSE(loader.loadText(scene, text, "bad.json"));
        ASSERT_EQ(loader.errors().size(), 1u) << text;
        EXPECT_EQ(loader.errors()[0].file, "bad.json");
        EXPECT_NE(loader.errors()[0].message.find(std::string("malformed JSON at ") + where),
                  std::string::npos)
            << loader.errors()[0].message;
        // Malformed text must leave no objects behind, even when a named object precedes the
        // error, as in the first case.
        EXPECT_EQ(scene.objectCount(), 0u);
    }
}

}  // namespace
}  // namespace snoozle::test
