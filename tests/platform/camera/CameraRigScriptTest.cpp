#include <gtest/gtest.h>

#include <fstream>

#include "app/HeadlessPlay.hpp"
#include "app/SnoozleProcess.hpp"

namespace snoozle {
namespace {

const std::string kBuild = std::string(SNOOZLE_TEST_DIR) + "/scenes/camera-ui";

struct Outcome {
    int code;
    std::string err;
};

Outcome runScript(const std::string& script, const std::string& folder) {
    LaunchOptions o;
    o.headless = true;
    o.assetsDir = kBuild;
    o.script = script;
    o.frames = 600;
    const test::HeadlessPlay r = test::playHeadless(o, folder);
    return {r.code, r.err};
}

// The fixture's button carries two scene bindings: one triggers the camera rig's end state, the
// other relabels the button. The script presses it by its label and checks both effects.
TEST(CameraRigScriptTest, PressingTheButtonMovesTheRigToItsEndCamera) {
    const Outcome r = runScript(kBuild + "/press-end.txt", "camera-ui");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
}

// A failed position or screen check says where the object was, or why it has no screen point.
TEST(CameraRigScriptTest, PositionAndScreenChecksNameWhatTheySaw) {
    const struct {
        const char* check;
        const char* saw;
    } kCases[] = {
        {"position \"Main Camera\" 10 5 -10",
         "expected Main Camera at [10.0,5.0,-10.0] within 0.01, saw [0.0,5.0,-10.0]"},
        {"screen Marker 0.4 0.5 0.05",
         "expected Marker shown at (0.400, 0.500) within 0.05, saw (0.500, 0.500)"},
        {"screen Rig/EndCamera 0.5 0.5",
         "expected Rig/EndCamera shown at (0.500, 0.500) within 0.01, saw behind the camera"},
        {"screen Nothing 0.5 0.5", "expected Nothing shown at (0.500, 0.500) within 0.01, saw "},
    };
    for (const auto& c : kCases) {
        const auto script = test::freshFolder("camera-ui-wrong") / "wrong.txt";
        std::ofstream(script) << "frames 2\nexpect " << c.check << "\n";
        const Outcome r = runScript(script.string(), "camera-ui-wrong-data");
        EXPECT_EQ(r.code, 1) << c.check;
        EXPECT_EQ(r.err.rfind(script.string() + ":2: expect " + c.check + ": " + c.saw, 0), 0)
            << r.err;
    }
}

}  // namespace
}  // namespace snoozle
