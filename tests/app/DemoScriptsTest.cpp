// The demo scripts that scripts/run.sh plays where there is no display: each must play to its
// end on the game's own build and leave the pictures it promises, so a change to a level that
// breaks a demo shows here rather than on the next machine without a screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/SnoozleProcess.hpp"

namespace snoozle {
namespace {

const std::string kRepo = std::string(SNOOZLE_TEST_DIR) + "/..";

struct DemoCase {
    const char* script;
    std::vector<std::string> options;   ///< the build and anything else run.sh gives
    std::vector<const char*> pictures;  ///< under out/ in the folder the game runs in
};

TEST(DemoScriptsTest, EachDemoPlaysToItsEndAndLeavesItsPictures) {
    const DemoCase kCases[] = {
        {"boot",
         {"--assets", kRepo + "/assets"},
         {"1-logo.png", "2-loading.png", "3-level.png", "4-drag.png"}},
        {"rig",
         {"--assets", kRepo + "/assets/rig-demo.json"},
         {"5-rig.png", "6-rig-drag.png", "7-rig-release.png"}},
        {"level",
         {"--assets", kRepo + "/assets"},
         {"level-opening.png", "level-play.png", "level-wardrobe.png", "level-win.png",
          "level-lose.png"}},
    };
    for (const DemoCase& c : kCases) {
        const auto dir = test::freshFolder(std::string("demo-") + c.script);
        std::vector<std::string> args = {"--headless",
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--script",
                                         kRepo + "/scripts/demo/" + c.script + ".txt",
                                         "--frames",
                                         "8000"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const test::ProcessResult r = test::runSnoozle(args, dir, true);
        EXPECT_EQ(r.exitCode, 0) << c.script << "\n" << r.err << r.out;
        for (const char* picture : c.pictures)
            EXPECT_GT(std::filesystem::file_size(dir / "out" / picture), 1000u)
                << c.script << ": " << picture;
    }
}

}  // namespace
}  // namespace snoozle
