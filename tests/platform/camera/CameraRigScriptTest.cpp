#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/HeadlessRunner.hpp"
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
    o.dataDir = test::freshFolder(folder).string();
    std::ostringstream out, err;
    const int code = HeadlessRunner::run(o, out, err);
    return {code, err.str()};
}

// The fixture's button carries two scene bindings: one triggers the camera rig's end state, the
// other relabels the button. The script presses it by its label and checks both effects.
TEST(CameraRigScriptTest, PressingTheButtonMovesTheRigToItsEndCamera) {
    const Outcome r = runScript(kBuild + "/press-end.txt", "camera-ui");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
}

TEST(CameraRigScriptTest, APositionCheckNamesWhereTheObjectWas) {
    const auto script = test::freshFolder("camera-ui-wrong") / "wrong.txt";
    std::ofstream(script) << "frames 2\nexpect position \"Main Camera\" 10 5 -10\n";
    const Outcome r = runScript(script.string(), "camera-ui-wrong-data");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, script.string() +
                         ":2: expect position \"Main Camera\" 10 5 -10: expected Main Camera at "
                         "[10.0,5.0,-10.0] within 0.01, saw [0.0,5.0,-10.0]\n");
}

}  // namespace
}  // namespace snoozle
