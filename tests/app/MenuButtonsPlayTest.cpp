// The menu buttons in level 1 once the opening has handed over to the player, played headless
// on the game's own scenes: each press is the button's alone, never a touch on the level.
//
// Script word added here: `walking V` (the sleeper's walk speed is V).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/HeadlessPlay.hpp"
#include "app/automation/ScriptConditions.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptRegistration.hpp"
#include "app/automation/ScriptRun.hpp"
#include "character/SnoozleCharacter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle {
namespace {

const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";
const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/app/scripts/";

ScriptCheck walkingCheck(const ScriptArgs& a) {
    if (a.size() != 1) throw ScriptError("usage: walking V");
    const float want = std::stof(a[0].text);
    const std::string expected = "walking " + a[0].text;
    return [want, expected](ScriptRun& run) {
        const auto* ch = run.engine().scene().findFirst<SnoozleCharacter>();
        if (!ch) return ScriptCheckResult{false, "a sleeper", "none in the scene"};
        const float v = ch->pathSpeed;
        return ScriptCheckResult{std::fabs(v - want) < 1e-4f, expected,
                                 "walking " + std::to_string(v)};
    };
}

// The no-touch ad is held off (its group 0): it would cover the game some 10 s after the
// hand-over in the groups that have it, and stop time under the buttons.
TEST(MenuButtonsPlayTest, TheGearAndTheStoreOpenAfterTheHandOverAndNeverWalkTheSleeper) {
    ScriptRegistration words;
    words.condition("walking", walkingCheck);
    LaunchOptions o;
    o.assetsDir = kAssets;
    o.script = kScripts + "level1-menu-buttons-after-the-hand-over.txt";
    o.frames = 3000;
    const test::HeadlessPlay r =
        test::playHeadless(o, "menu-buttons", {{AbIteration::NoTouchInterstitial, 0}});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "the gear and the store opened and closed, and the sleeper stood still\n");
}

}  // namespace
}  // namespace snoozle
